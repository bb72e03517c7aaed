// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <vector>

#include "gametext/byte_file.h"
#include "gametext/compression_table.h"

namespace tableeditor {

// Reads the dictionary of `image` again, from the file, and gives the indices
// of the entries that do not read as in `expected`, in entry order: empty when
// the image holds what was meant to be written. Throws FileError when the file
// fails or ends early.
std::vector<std::size_t> EntriesNotAsExpected(gametext::ByteFile& image,
                                              const gametext::CompressionTable& expected);

}  // namespace tableeditor
