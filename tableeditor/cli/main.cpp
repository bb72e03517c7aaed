/*
 * Starts the command-line program: readies the standard streams, converts the arguments to UTF-8
 * and returns RunVesplinCli's result as exit status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "systemtext/standard_streams.h"
#include "systemtext/utf8_arguments.h"
#include "tableeditor/cli/vesplin_cli.h"

int main(int argc, char** argv) {
  systemtext::PrepareStandardStreams();
  const std::vector<std::string> words = systemtext::Utf8Arguments(argc, argv);
  return vesplincli::RunVesplinCli(words, std::cout, std::cerr);
}
