// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "gametext/byte_file.h"
#include "gametext/file_error.h"
#include "scriptjobs/script_place.h"

namespace scriptjobs {

// A script file as the window holds it: read once, whole, so that usage,
// fit and save all see the same bytes even when the file changes on disk.
struct ScriptText {
  std::filesystem::path path;
  std::string bytes;
};

struct ScriptUnreadable {
  std::filesystem::path path;
  gametext::FileError error;
};

std::variant<ScriptText, ScriptUnreadable> ReadScriptText(
    const std::filesystem::path& path,
    const gametext::ByteFileOpener& open = gametext::OpenByteFile);

// Hands on every line of the scripts, in order, exactly as tarvex-cli reads
// the same files: in pieces, then its end with its place ("FILE:LINE", the
// file named as given).
void ForEachScriptLine(const std::vector<ScriptText>& scripts,
                       const std::function<void(std::string_view piece)>& piece,
                       const std::function<void(const scriptjobs::ScriptPlace& place)>& end);

}  // namespace scriptjobs
