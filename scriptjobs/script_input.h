// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <functional>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "commandline/reporter.h"
#include "scriptjobs/script_place.h"

namespace scriptjobs {

// Reads a script: each file in turn, or standard input when no file is given
// ("-" names standard input too), handing each line on in pieces as ReadLines
// does and then ending it with its place. A file that cannot be opened or
// read is told to `reporter`, and the result is then false: a script with a
// part missing is no script. What `piece` and `end` throw passes through
// untouched, a gametext::FileError included.
bool ReadScript(const std::vector<std::filesystem::path>& files, std::istream& in,
                const commandline::Reporter& reporter,
                const std::function<void(std::string_view piece)>& piece,
                const std::function<void(const ScriptPlace& place)>& end);

}  // namespace scriptjobs
