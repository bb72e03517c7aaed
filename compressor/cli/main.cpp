/*
 * Passes the arguments after the program name and the standard streams to RunTarvexCli.
 */
#include <iostream>
#include <string>
#include <vector>

#include "compressor/cli/tarvex_cli.h"

int main(int argc, char** argv) {
  const std::vector<std::string> words(argv + 1, argv + argc);
  return tarvexcli::RunTarvexCli(words, std::cin, std::cout, std::cerr);
}
