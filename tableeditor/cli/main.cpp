#include <iostream>
#include <string>
#include <vector>

#include "tableeditor/cli/vesplin_cli.h"

int main(int argc, char** argv) {
  const std::vector<std::string> words(argv + 1, argv + argc);
  return vesplincli::RunVesplinCli(words, std::cout, std::cerr);
}
