// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <optional>
#include <string>

#include "gametext/byte_file.h"
#include "gametext/code_notation.h"

namespace gametext {

// The dictionary in memory: the decoded text of each of the 768 entries, and
// which entries held a byte outside the reading table. Such an entry's text is
// shorter than what the game shows, so it may be listed but never stand for
// the text it reads as.
struct CompressionTable : std::array<std::string, kCompressionTableSize> {
  std::bitset<kCompressionTableSize> holdsUnreadableByte;

  friend bool operator==(const CompressionTable&, const CompressionTable&) = default;
};

// Empties `table`, then reads the 768 entries of the dictionary of `image`,
// starting with the byte in front of entry 0, which is read and ignored. Bytes
// outside the reading table are dropped from an entry's text and mark the
// entry in `holdsUnreadableByte`; only 0x00 ends an entry. Afterwards the position is just behind
// the last terminator.
//
// Throws FileError when the file fails or ends early (kFileEndsEarlyError,
// saying how many entries were complete); the entries read so far, the one
// under way with its part read, stay in `table` and the rest are empty.
void ReadCompressionTable(ByteFile& image, CompressionTable& table);

// The FileError of an image that ends after `entriesRead` whole entries, for
// every reader of the dictionary alike.
[[noreturn]] void ThrowTableIncomplete(std::size_t entriesRead);

// The bytes each entry takes in an image before its 0x00; nothing for an
// entry the file ends in or before.
using EntrySizes = std::array<std::optional<std::size_t>, kCompressionTableSize>;

// ReadCompressionTable that also gives each entry's size, from the same walk,
// so that the sizes are those of the entries `table` holds. When it throws,
// the sizes of the entries completed so far stay in `sizes`.
void ReadCompressionTable(ByteFile& image, CompressionTable& table, EntrySizes& sizes);

// An entry's first byte that reads as nothing, and its position among the
// entry's bytes (1-based): what a listing says of an entry whose text is not
// what the game shows.
struct UnreadableByte {
  GameByte byte = 0;
  std::size_t position = 0;
  friend bool operator==(const UnreadableByte&, const UnreadableByte&) = default;
};
using FirstUnreadableBytes = std::array<std::optional<UnreadableByte>, kCompressionTableSize>;

// The same, with each entry's first unreadable byte from the same walk too.
void ReadCompressionTable(ByteFile& image, CompressionTable& table, EntrySizes& sizes,
                          FirstUnreadableBytes& unreadable);

class DictionaryBytes;

// The same from a dictionary's bytes already read (or made in memory, as with
// a proposal applied): the texts, sizes and first unreadable bytes the read of
// an image holding those bytes would give, so that what is compressed with
// and what is fingerprinted are one dictionary.
void ReadCompressionTable(const DictionaryBytes& dictionary, CompressionTable& table,
                          EntrySizes& sizes, FirstUnreadableBytes& unreadable);

}  // namespace gametext
