#include "gametext/compression_table.h"

#include <array>
#include <cstdint>

#include "gametext/file_error.h"
#include "gametext/game_charset.h"
#include "gametext/rom_layout.h"

namespace gametext {
namespace {

[[noreturn]] void ThrowTableIncomplete(std::size_t entriesRead) {
  throw FileError(
      kFileEndsEarlyError,
      "The file ends before the compression table is complete: " + std::to_string(entriesRead) +
          " of " + std::to_string(kCompressionTableSize) + " entries were read.");
}

}  // namespace

void ReadCompressionTable(ByteFile& image, CompressionTable& table) {
  table.fill(std::string());
  table.holdsUnreadableByte.reset();

  // The reading is sequential byte by byte; a buffer only saves calls.
  std::array<std::uint8_t, 4096> buffer;
  std::size_t filled = 0;
  std::size_t next = 0;
  std::uint64_t consumed = kByteBeforeDictionaryOffset;
  std::size_t index = 0;
  bool skippedByteBefore = false;

  image.Seek(kByteBeforeDictionaryOffset);
  while (index < kCompressionTableSize) {
    if (next == filled) {
      filled = image.ReadSome(buffer);
      next = 0;
      if (filled == 0) {
        ThrowTableIncomplete(index);
      }
    }
    const std::uint8_t byte = buffer[next++];
    ++consumed;
    if (!skippedByteBefore) {
      skippedByteBefore = true;
      continue;
    }
    const DecodedGameChar decoded = DecodeGameChar(byte);
    if (decoded.kind == DecodedKind::kTerminator) {
      ++index;
    } else if (decoded.kind == DecodedKind::kCharacter) {
      table[index] += decoded.character;
    } else {
      table.holdsUnreadableByte.set(index);
    }
  }
  image.Seek(consumed);
}

}  // namespace gametext
