// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "gametext/byte_file.h"
#include "gametext/file_error.h"
#include "scriptjobs/script_place.h"

namespace scriptjobs {

// A file of a script or a CCScript module that could not be opened or read.
struct TextFileUnreadable {
  std::filesystem::path path;
  gametext::FileError error;
};

// Reads a script: each file in turn, or standard input when no file is given
// ("-" names standard input too), handing each line on in pieces as
// LineSplitter does and then ending it with its place ("FILE:LINE", the file
// named as given). Returns every file that could not be opened or read, in
// the order given; none when the whole script was read. No line is handed
// on after the first of them, for a script with a part missing is no script,
// but the files after it are still opened and read to their end, unseen (not
// standard input), so that the user learns of every file at once. What
// `piece` and `end` throw passes through untouched, a gametext::FileError
// included, so that a failure of whoever takes the lines is never blamed on
// the script.
std::vector<TextFileUnreadable> ReadScript(
    const std::vector<std::filesystem::path>& files, std::istream& in,
    const std::function<void(std::string_view piece)>& piece,
    const std::function<void(const ScriptPlace& place)>& end,
    const gametext::ByteFileOpener& open = gametext::OpenByteFile);

// A script file as a window holds it: read once, whole, so that usage, fit
// and save all see the same bytes even when the file changes on disk.
struct ScriptText {
  std::filesystem::path path;
  std::string bytes;
};

std::variant<ScriptText, TextFileUnreadable> ReadScriptText(
    const std::filesystem::path& path,
    const gametext::ByteFileOpener& open = gametext::OpenByteFile);

// Hands on every line of the held scripts, in order, exactly as ReadScript
// reads the same files.
void ForEachScriptLine(const std::vector<ScriptText>& scripts,
                       const std::function<void(std::string_view piece)>& piece,
                       const std::function<void(const ScriptPlace& place)>& end);

}  // namespace scriptjobs
