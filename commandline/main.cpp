#include <iostream>
#include <string>
#include <vector>

#include "commandline/program_entry.h"
#include "systemtext/standard_streams.h"
#include "systemtext/utf8_arguments.h"

int main(int argc, char** argv) {
  systemtext::PrepareStandardStreams();
  const std::vector<std::string> words = systemtext::Utf8Arguments(argc, argv);
  return commandline::RunProgram(words, std::cin, std::cout, std::cerr);
}
