// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "commandline/reporter.h"

namespace tarvexcli {

// Where a line of a script came from, as messages name it.
struct ScriptPlace {
  std::string file;  // as given, or "-" for standard input
  std::size_t line;  // 1-based

  // "script.txt:3: ", "-:3: "
  std::string Prefix() const { return file + ":" + std::to_string(line) + ": "; }
};

// Reads a script: each file in turn, or standard input when no file is given
// ("-" names standard input too), handing each line on in pieces as ReadLines
// does and then ending it with its place. A file that cannot be opened or
// read is told to `reporter`, and the result is then false: a script with a
// part missing is no script.
bool ReadScript(const std::vector<std::filesystem::path>& files, std::istream& in,
                const commandline::Reporter& reporter,
                const std::function<void(std::string_view piece)>& piece,
                const std::function<void(const ScriptPlace& place)>& end);

}  // namespace tarvexcli
