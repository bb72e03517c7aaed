// SPDX-License-Identifier: GPL-3.0-or-later
#include "gametext/compression_table.h"

#include <span>
#include <vector>

#include "gametext/dictionary_bytes.h"
#include "gametext/dictionary_walk.h"
#include "gametext/file_error.h"
#include "gametext/game_charset.h"
#include "gametext/rom_layout.h"

namespace gametext {
namespace {

// Every reader of the dictionary turns an entry's bytes into its text here.
void DecodeEntry(std::size_t index, std::span<const GameByte> bytes, CompressionTable& table,
                 FirstUnreadableBytes& unreadable) {
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    const DecodedGameChar decoded = DecodeGameChar(bytes[at]);
    if (decoded.kind == DecodedKind::kCharacter) {
      table[index] += decoded.character;
    } else if (!table.holdsUnreadableByte[index]) {
      table.holdsUnreadableByte.set(index);
      unreadable[index] = UnreadableByte{bytes[at], at + 1};
    }
  }
}

void Clear(CompressionTable& table, EntrySizes& sizes, FirstUnreadableBytes& unreadable) {
  table.fill(std::string());
  table.holdsUnreadableByte.reset();
  sizes.fill(std::nullopt);
  unreadable.fill(std::nullopt);
}

}  // namespace

// The original windows call the dictionary the compression table, and go on
// doing so; our own texts call it the dictionary.
void ThrowTableIncomplete(std::size_t entriesRead) {
  const std::string read = std::to_string(entriesRead) + " of " +
                           std::to_string(kCompressionTableSize) + " entries were read.";
  throw FileLayerError(kFileEndsEarlyError,
                       "The file ends before the compression table is complete: " + read,
                       "The file ends before the dictionary is complete: " + read);
}

void ReadCompressionTable(ByteFile& image, CompressionTable& table) {
  EntrySizes sizes;
  ReadCompressionTable(image, table, sizes);
}

void ReadCompressionTable(ByteFile& image, CompressionTable& table, EntrySizes& sizes) {
  FirstUnreadableBytes unreadable;
  ReadCompressionTable(image, table, sizes, unreadable);
}

void ReadCompressionTable(ByteFile& image, CompressionTable& table, EntrySizes& sizes,
                          FirstUnreadableBytes& unreadable) {
  Clear(table, sizes, unreadable);

  DictionaryWalk walk(image, LayoutOf(image).byteBeforeDictionaryOffset);
  if (!walk.SkipByteBeforeDictionary()) {
    ThrowTableIncomplete(0);
  }
  std::vector<GameByte> bytes;
  for (std::size_t index = 0; index < kCompressionTableSize; ++index) {
    const bool complete = walk.NextEntry(bytes);
    DecodeEntry(index, bytes, table, unreadable);
    if (!complete) {
      ThrowTableIncomplete(index);
    }
    sizes[index] = bytes.size();
  }
  image.Seek(walk.Position());
}

void ReadCompressionTable(const DictionaryBytes& dictionary, CompressionTable& table,
                          EntrySizes& sizes, FirstUnreadableBytes& unreadable) {
  Clear(table, sizes, unreadable);
  for (std::size_t index = 0; index < kCompressionTableSize; ++index) {
    DecodeEntry(index, dictionary.Entry(index), table, unreadable);
    sizes[index] = dictionary.Entry(index).size();
  }
}

}  // namespace gametext
