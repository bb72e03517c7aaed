// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "gametext/byte_file.h"
#include "gametext/file_error.h"

namespace scriptwindow {

struct TextFileFailed {
  std::filesystem::path file;  // the file that failed: the target, or the new file beside it
  gametext::FileError error;
};

// Saves `text` as `target`: written to a new file beside it, flushed, closed
// and read back, then renamed over the target, so that a failure at any step
// leaves whatever stood under the name as it was (the new file is removed).
// Last the folder is flushed, so that the new name lasts; when that fails,
// the folder is the file named, and the text stands under the target.
std::optional<TextFileFailed> SaveTextFile(
    const std::filesystem::path& target, std::string_view text,
    const gametext::ByteFileOpener& open = gametext::OpenByteFile);

}  // namespace scriptwindow
