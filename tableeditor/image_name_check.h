// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

#include "gametext/byte_file.h"

namespace tableeditor {

// Whether `openedAs`, the name `image` was opened under, still names that
// file. An image that lives nowhere else (in memory) has no name to lose.
bool StillNamedBy(gametext::ByteFile& image, const std::filesystem::path& openedAs);

// The entries `written` (indices, in entry order) are in the file that was
// opened, flushed to its device, but the name it was opened under no longer
// names it: the file was renamed, replaced or deleted while they were written.
// They went through the open file only, so the file the name names now, if
// any, was not written.
struct ImageReplacedWhileWriting {
  std::vector<std::size_t> written;
  friend bool operator==(const ImageReplacedWhileWriting&,
                         const ImageReplacedWhileWriting&) = default;
};

}  // namespace tableeditor
