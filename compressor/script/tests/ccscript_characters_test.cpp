// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/script/ccscript_characters.h"

#include <gtest/gtest.h>

#include <string>

#include "gametext/game_charset.h"

namespace {

using compressor::CcsCharacterOfByte;
using compressor::CcsTextCharacter;

// Walks the 256 byte values to pin down which characters of a CCScript string count as text, what
// each is called in the compressor's characters, and that the compiled byte leads back to the same
// character. The last test covers bytes that have no way back.
TEST(CcsCharacters, TextIsWhatCompilesToANamedByte) {
  std::string text;
  std::string inCompressorCharacters;
  for (unsigned value = 0; value < 256; ++value) {
    if (const auto character = CcsTextCharacter(static_cast<unsigned char>(value))) {
      text += static_cast<char>(value);
      inCompressorCharacters += *character;
    }
  }
  EXPECT_EQ(text,
            " !$%'()*+,-.0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ"
            "abcdefghijklmnopqrstuvwxyz");
  // Same order as above with one change: "*" has become "#". The quote, "#", "&", "/" and the
  // backslash are missing from both.
  EXPECT_EQ(inCompressorCharacters,
            " !$%'()#+,-.0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ"
            "abcdefghijklmnopqrstuvwxyz");
}

TEST(CcsCharacters, ATextCharacterCompilesToTheByteOfItsCompressorCharacter) {
  for (unsigned value = 0; value < 256; ++value) {
    const auto character = static_cast<unsigned char>(value);
    if (const auto text = CcsTextCharacter(character)) {
      // For "*" the compressor's character is "#"; the code of "#" and the compiled byte of "*"
      // are both 0x5A, and 0x5A leads back to "*".
      EXPECT_EQ(gametext::CompressorCode(static_cast<unsigned char>(*text)),
                compressor::CcsCompiledByte(character))
          << value;
      EXPECT_EQ(CcsCharacterOfByte(compressor::CcsCompiledByte(character)), character) << value;
    }
  }
}

TEST(CcsCharacters, SomeNamedBytesHaveNoCharacterToBeWrittenWith) {
  // The compressor's "/", "\" and the quote: the first from no printable
  // character, the others from a pause and the quote, which are signs.
  EXPECT_EQ(CcsCharacterOfByte(0x13), std::nullopt);
  EXPECT_EQ(CcsCharacterOfByte(0x5F), std::nullopt);
  EXPECT_EQ(CcsCharacterOfByte(0x52), std::nullopt);
  EXPECT_EQ(CcsCharacterOfByte(0x5A), '*');
  EXPECT_EQ(CcsCharacterOfByte(0x53), '#');  // a byte no entry can hold
}

}  // namespace
