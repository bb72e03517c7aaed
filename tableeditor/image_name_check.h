// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>

#include "gametext/byte_file.h"

namespace tableeditor {

// Whether `openedAs`, the name `image` was opened under, still names that
// file. An image that lives nowhere else (in memory) has no name to lose.
bool StillNamedBy(gametext::ByteFile& image, const std::filesystem::path& openedAs);

}  // namespace tableeditor
