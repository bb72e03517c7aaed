// SPDX-License-Identifier: GPL-3.0-or-later
#include "tableeditor/read_back_check.h"

namespace tableeditor {

// Reads the dictionary into a fresh table and compares it with the expected one index by index,
// entry 0 included, collecting differences instead of stopping at the first.
std::vector<std::size_t> EntriesNotAsExpected(gametext::ByteFile& image,
                                              const gametext::CompressionTable& expected) {
  gametext::CompressionTable read;
  gametext::ReadCompressionTable(image, read);
  std::vector<std::size_t> differing;
  for (std::size_t index = 0; index < gametext::kCompressionTableSize; ++index) {
    // Equal text is not enough; the flag for an unreadable byte must agree as well.
    if (read[index] != expected[index] ||
        read.holdsUnreadableByte[index] != expected.holdsUnreadableByte[index]) {
      differing.push_back(index);
    }
  }
  return differing;
}

}  // namespace tableeditor
