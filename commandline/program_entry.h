// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "commandline/written_output.h"

namespace commandline {

// Each command-line program defines these once; the shared main() uses them.

// The program's name, which begins its messages ("tarvex-cli").
extern const std::string_view kProgramName;

// Runs one command line (without the program's name), results to `out`,
// messages to `err`, what it wrote into files to `written`, and returns the
// exit status.
int RunProgram(const std::vector<std::string>& words, std::istream& in, std::ostream& out,
               std::ostream& err, WrittenFiles& written);

}  // namespace commandline
