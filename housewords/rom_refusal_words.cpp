// SPDX-License-Identifier: GPL-3.0-or-later
#include "housewords/rom_refusal_words.h"

#include "gametext/hex_text.h"
#include "gametext/utf8.h"
#include "housewords/file_words.h"
#include "housewords/json_string.h"

namespace housewords {

// Puts the result of an image check into a sentence for the user. The image's name and its title
// are both quoted as JSON strings, so odd bytes in either cannot garble the message. The
// command-line form adds a hint to the shared sentence, and only for the title.
std::string TestByteRefusalWords(const std::filesystem::path& rom,
                                 const gametext::RomImageCheck& check) {
  return FileNameWords(rom) + ": the test byte used to check for the compression table is " +
         gametext::HexText(check.testByte) +
         "; it should be 0. Make sure it is an EarthBound ROM (SMC or headerless) and not "
         "corrupted.";
}

std::string OtherTitleWords(const std::filesystem::path& rom,
                            const gametext::RomImageCheck& check) {
  // The title is converted to UTF-8 first, because JsonString would turn a lone byte such as 0xE9
  // into U+FFFD and hide what the image holds.
  return FileNameWords(rom) + ": invalid header: it should read \"EARTH BOUND\" but reads " +
         JsonString(gametext::Latin1ToUtf8(check.title)) + ".";
}

std::string ImageRefusalWords(const std::filesystem::path& rom, gametext::RomImageRefusal refusal,
                              const gametext::RomImageCheck& check) {
  // Every value but kTestByteNotZero gets the title's words, so a new kind of refusal needs its
  // own branch here.
  return refusal == gametext::RomImageRefusal::kTestByteNotZero ? TestByteRefusalWords(rom, check)
                                                                : OtherTitleWords(rom, check);
}

std::string CommandLineRefusalWords(const std::filesystem::path& rom,
                                    gametext::RomImageRefusal refusal,
                                    const gametext::RomImageCheck& check) {
  // A wrong test byte is reported without mention of --force.
  if (refusal == gametext::RomImageRefusal::kTestByteNotZero) {
    return ImageRefusalWords(rom, refusal, check);
  }
  return ImageRefusalWords(rom, refusal, check) + " Use --force to load it anyway.";
}

}  // namespace housewords
