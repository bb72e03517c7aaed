// SPDX-License-Identifier: GPL-3.0-or-later
#include "gametext/compression_table.h"

#include <vector>

#include "gametext/dictionary_walk.h"
#include "gametext/file_error.h"
#include "gametext/game_charset.h"
#include "gametext/rom_layout.h"

namespace gametext {
namespace {

// The original windows call the dictionary the compression table, and go on
// doing so; our own texts call it the dictionary.
[[noreturn]] void ThrowTableIncomplete(std::size_t entriesRead) {
  const std::string read = std::to_string(entriesRead) + " of " +
                           std::to_string(kCompressionTableSize) + " entries were read.";
  throw FileLayerError(kFileEndsEarlyError,
                       "The file ends before the compression table is complete: " + read,
                       "The file ends before the dictionary is complete: " + read);
}

}  // namespace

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
  // All outputs are cleared before the first read that can fail, so a throw never leaves entries
  // of an earlier image behind.
  table.fill(std::string());
  table.holdsUnreadableByte.reset();
  sizes.fill(std::nullopt);
  unreadable.fill(std::nullopt);

  DictionaryWalk walk(image, LayoutOf(image).byteBeforeDictionaryOffset);
  if (!walk.SkipByteBeforeDictionary()) {
    ThrowTableIncomplete(0);
  }
  std::vector<GameByte> bytes;
  for (std::size_t index = 0; index < kCompressionTableSize; ++index) {
    const bool complete = walk.NextEntry(bytes);
    // Decoding comes before the check of `complete`, so an entry cut off by the end of the file
    // keeps its partial text while its size stays empty.
    for (std::size_t at = 0; at < bytes.size(); ++at) {
      const DecodedGameChar decoded = DecodeGameChar(bytes[at]);
      if (decoded.kind == DecodedKind::kCharacter) {
        table[index] += decoded.character;
      } else if (!table.holdsUnreadableByte[index]) {
        // Setting the bit keeps later unreadable bytes of this entry from replacing the first one.
        table.holdsUnreadableByte.set(index);
        unreadable[index] = UnreadableByte{bytes[at], at + 1};
      }
    }
    if (!complete) {
      // The index equals the number of finished entries: a file that ends within entry 5 has
      // completed 0 to 4, which is five.
      ThrowTableIncomplete(index);
    }
    sizes[index] = bytes.size();
  }
  // The walk reads ahead in blocks, so the image may stand well past the last terminator until
  // this seek brings it back.
  image.Seek(walk.Position());
}

}  // namespace gametext
