// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "gametext/byte_file.h"
#include "gametext/file_error.h"
#include "gametext/new_file_write.h"

namespace scriptwindow {

struct TextFileFailed {
  // The file that failed: the target, or the folder.
  std::filesystem::path file;
  gametext::FileError error;
  // The new file beside, which could not be removed after the failure.
  std::optional<std::filesystem::path> leftBehind;
};

// Saves `text` as `target` through gametext::ReplaceFile: written to a new
// file beside it under a free name, read back, then renamed over the target
// (the file its links lead to), so that a failure before the rename leaves
// whatever stood under the name as it was; a target that may not be
// replaced (read-only, more than one name) is refused. When only the
// folder's flush fails, the text stands under the target and the folder is
// the file named.
std::optional<TextFileFailed> SaveTextFile(
    const std::filesystem::path& target, std::string_view text,
    const gametext::ByteFileOpener& open = gametext::OpenByteFile,
    const gametext::FileRemover& remove = gametext::RemoveFile);

}  // namespace scriptwindow
