#include "gametext/tests/support/reference_dictionary_reader.h"

#include "gametext/game_charset.h"
#include "gametext/rom_layout.h"

namespace testsupport {

ReferenceRead ReadDictionaryReference(std::span<const std::uint8_t> image) {
  ReferenceRead read{{}, 0, false};
  // The reader also reads the byte in front of the dictionary.
  if (image.size() <= gametext::kByteBeforeDictionaryOffset) {
    return read;
  }
  for (std::size_t at = gametext::kDictionaryOffset; at < image.size(); ++at) {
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
