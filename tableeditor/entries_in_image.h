// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <variant>
#include <vector>

#include "gametext/byte_file.h"
#include "gametext/compression_table.h"
#include "gametext/game_text.h"
#include "tableeditor/save_refusal.h"

namespace tableeditor {

// Where an entry lies in an image and the bytes it holds there now, without
// its 0x00.
struct EntryInImage {
  std::uint64_t offset;
  gametext::GameText bytes;
  friend bool operator==(const EntryInImage&, const EntryInImage&) = default;
};

// What the walk found where an entry should be: the entry, or that the file
// ended before it or inside it.
using FoundEntry = std::variant<EntryInImage, FileEndsBeforeEntry, FileEndsInsideEntry>;

// Walks the dictionary of `image` once, with the walk the reader makes, from
// the byte in front of it through entry `last` (below 768); element i is what
// it found for entry i. Throws FileError when the file fails.
std::vector<FoundEntry> FindEntriesThrough(gametext::ByteFile& image, std::size_t last);

// What a batch of writes is planned against: the texts of the dictionary of
// `image` and what the walk found for each of its entries. Throws FileError
// when the file fails.
struct DictionaryInImage {
  gametext::CompressionTable table;
  std::vector<FoundEntry> entries;
};
DictionaryInImage ReadDictionaryInImage(gametext::ByteFile& image);

}  // namespace tableeditor
