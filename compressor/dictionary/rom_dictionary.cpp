// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/dictionary/rom_dictionary.h"

#include <utility>

namespace compressor {

// Turns dictionary bytes into a table with entry sizes and unreadable positions, and keeps those
// bytes beside their own fingerprint. An image must pass its checks before its dictionary is read
// at all.
FingerprintedBytes FingerprintBytes(gametext::DictionaryBytes bytes) {
  const gametext::DictionaryFingerprint fingerprint = gametext::FingerprintOf(bytes);
  return FingerprintedBytes{std::move(bytes), fingerprint};
}

RomDictionary RomDictionaryOfBytes(gametext::DictionaryBytes bytes) {
  RomDictionary dictionary;
  gametext::ReadCompressionTable(bytes, dictionary.table, dictionary.entrySizes,
                                 dictionary.firstUnreadableBytes);
  // Moves the bytes away, so it has to come after the table has been read from them.
  dictionary.image = FingerprintBytes(std::move(bytes));
  return dictionary;
}

RomDictionaryLoad LoadRomDictionary(gametext::ByteFile& image, bool loadOtherTitle) {
  RomDictionaryLoad load;
  load.check = gametext::CheckRomImage(image);
  load.refusal = RefusalOf(load.check, loadOtherTitle);
  if (load.refusal == RomDictionaryLoad::Refusal::kNone) {
    load.dictionary = RomDictionaryOfBytes(gametext::ReadDictionaryBytes(image));
  }
  return load;
}

}  // namespace compressor
