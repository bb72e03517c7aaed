// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/dictionary/rom_dictionary.h"

namespace compressor {

RomDictionaryLoad LoadRomDictionary(gametext::ByteFile& image, bool loadOtherTitle) {
  RomDictionaryLoad load;
  load.check = gametext::CheckRomImage(image);
  load.refusal = RefusalOf(load.check, loadOtherTitle);
  if (load.refusal == RomDictionaryLoad::Refusal::kNone) {
    RomDictionary& dictionary = load.dictionary.emplace();
    gametext::ReadCompressionTable(image, dictionary.table, dictionary.entrySizes,
                                   dictionary.firstUnreadableBytes);
  }
  return load;
}

}  // namespace compressor
