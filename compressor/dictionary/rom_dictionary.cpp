// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/dictionary/rom_dictionary.h"

namespace compressor {

// Decides from a ROM image's checks whether it may be used, and reads its dictionary only then.
// The test byte is asked before the title, so loadOtherTitle lifts a title refusal but not that
// one.
RomDictionaryLoad::Refusal RefusalOf(const gametext::RomImageCheck& check, bool loadOtherTitle) {
  if (!check.TestBytePasses()) {
    return RomDictionaryLoad::Refusal::kTestByteNotZero;
  }
  if (!check.IsGameRom() && !loadOtherTitle) {
    return RomDictionaryLoad::Refusal::kOtherTitle;
  }
  return RomDictionaryLoad::Refusal::kNone;
}

RomDictionaryLoad LoadRomDictionary(gametext::ByteFile& image, bool loadOtherTitle) {
  RomDictionaryLoad load;
  load.check = gametext::CheckRomImage(image);
  load.refusal = RefusalOf(load.check, loadOtherTitle);
  if (load.refusal == RomDictionaryLoad::Refusal::kNone) {
    // The read fills the optional's value in place; if it throws, load is never returned and the
    // caller gets no half-read table.
    RomDictionary& dictionary = load.dictionary.emplace();
    gametext::ReadCompressionTable(image, dictionary.table, dictionary.entrySizes,
                                   dictionary.firstUnreadableBytes);
  }
  return load;
}

}  // namespace compressor
