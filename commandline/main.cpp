#include <iostream>
#include <string>
#include <vector>

#include "commandline/program_entry.h"

int main(int argc, char** argv) {
  const std::vector<std::string> words(argv + 1, argv + argc);
  return commandline::RunProgram(words, std::cin, std::cout, std::cerr);
}
