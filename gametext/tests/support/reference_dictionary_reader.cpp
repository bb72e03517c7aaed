// SPDX-License-Identifier: GPL-3.0-or-later
#include "gametext/tests/support/reference_dictionary_reader.h"

#include "gametext/game_charset.h"
#include "gametext/rom_layout.h"

namespace testsupport {

ReferenceRead ReadDictionaryReference(std::span<const std::uint8_t> image) {
  ReferenceRead read{{}, 0, false};
  // Whole 32 KiB banks are a bare image: everything lies 0x200 earlier.
  const std::size_t earlier = !image.empty() && image.size() % 0x8000 == 0 ? 0x200 : 0;
  // The reader also reads the byte in front of the dictionary.
  if (image.size() <= gametext::kByteBeforeDictionaryOffset - earlier) {
    return read;
  }
  for (std::size_t at = gametext::kDictionaryOffset - earlier; at < image.size(); ++at) {
    const auto decoded = gametext::DecodeGameChar(image[at]);
    if (decoded.kind == gametext::DecodedKind::kTerminator) {
      if (++read.entriesRead == gametext::kCompressionTableSize) {
        read.complete = true;
        return read;
      }
    } else if (decoded.kind == gametext::DecodedKind::kCharacter) {
      read.table[read.entriesRead] += decoded.character;
    } else {
      read.table.holdsUnreadableByte.set(read.entriesRead);
    }
  }
  return read;
}

}  // namespace testsupport
