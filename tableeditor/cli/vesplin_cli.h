// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "commandline/exit_status.h"
#include "commandline/written_output.h"
#include "gametext/byte_file.h"

namespace vesplincli {

using commandline::kExitRefused;
using commandline::kExitSuccess;
using commandline::kExitUsage;

// The name that begins every message of the program.
inline constexpr std::string_view kProgramName = "vesplin-cli";

// Runs one command line (without the program's name): the lines of `apply`
// from `in` when it names no file, results to `out`, messages to `err`, what
// was written into the image to `written`; returns the exit status.
// `openImage` opens the image that `set` and `apply` write.
int RunVesplinCli(const std::vector<std::string>& words, std::istream& in, std::ostream& out,
                  std::ostream& err, commandline::WrittenFiles& written,
                  const gametext::ByteFileOpener& openImage = gametext::OpenByteFile);

}  // namespace vesplincli
