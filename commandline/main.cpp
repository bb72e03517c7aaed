// SPDX-License-Identifier: GPL-3.0-or-later
#include <iostream>
#include <string>
#include <vector>

#include "commandline/program_entry.h"
#include "commandline/reporter.h"
#include "commandline/written_output.h"
#include "systemtext/standard_output.h"
#include "systemtext/standard_streams.h"
#include "systemtext/utf8_arguments.h"

int main(int argc, char** argv) {
  systemtext::PrepareStandardStreams();
  const std::vector<std::string> words = systemtext::Utf8Arguments(argc, argv);
  systemtext::StandardOutput output;
  std::ostream out(&output);
  commandline::WrittenFiles written;
  const int status = commandline::RunProgram(words, std::cin, out, std::cerr, written);
  // The flush has to come before Failure() is asked, so that output the stream may still hold
  // counts towards the status. A command that returned 0 then ends the process with 1 if those
  // last bytes cannot be written, and the message goes to standard error.
  out.flush();
  return commandline::StatusAfterOutput(status, output.Failure(),
                                        commandline::Reporter(commandline::kProgramName, std::cerr),
                                        written.Words());
}
