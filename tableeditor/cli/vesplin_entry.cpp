// SPDX-License-Identifier: GPL-3.0-or-later
#include <string_view>

#include "commandline/program_entry.h"
#include "tableeditor/cli/vesplin_cli.h"

// Ties the shared program entry to this program by defining its name and a RunProgram that hands
// words and streams on unchanged.
const std::string_view commandline::kProgramName = vesplincli::kProgramName;

int commandline::RunProgram(const std::vector<std::string>& words, std::istream& in,
                            std::ostream& out, std::ostream& err, WrittenFiles& written) {
  return vesplincli::RunVesplinCli(words, in, out, err, written);
}
