// SPDX-License-Identifier: GPL-3.0-or-later
#include "gametext/game_text.h"

#include <gtest/gtest.h>

#include "gametext/utf8.h"

namespace gametext {
namespace {

// Turns UTF-8 text into game bytes, and tests the refusal message and the UTF-8 helpers beside it.
// EncodeGameText returns a variant: either the whole text as bytes, one for each character, or the
// first character without a code together with its position. UnencodableMessage turns such a
// refusal into a sentence. Malformed UTF-8 decodes to replacement characters, which have no game
// code and so are refused the same way.
TEST(EncodeGameText, GivesOneByteForEachCharacter) {
  const struct {
    std::string text;
    GameText bytes;
  } cases[] = {
      {"", {}},
      {"Hi", {0x78, 0x99}},
      {"#\\ Z", {0x5A, 0x5F, 0x50, 0x8A}},
      {"a A", {0x91, 0x50, 0x71}},
  };
  for (const auto& c : cases) {
    const auto result = EncodeGameText(c.text);
    // The wrong alternative has to stop the test here, because std::get would throw on it.
    ASSERT_TRUE(std::holds_alternative<GameText>(result)) << c.text;
    EXPECT_EQ(std::get<GameText>(result), c.bytes) << c.text;
  }
}

TEST(EncodeGameText, RefusesTheFirstCharacterWithoutAnEditorCode) {
  const struct {
    std::string text;
    char32_t character;
    // Positions start at 1, so the '*' in "a/b*" is at 4.
    std::size_t position;
  } cases[] = {
      {"a/b*", U'*', 4},
      {"AB&CD", U'&', 3},
      {"ok[x]", U'[', 3},
      {"tab\there", U'\t', 4},
      // Positions count characters, not UTF-8 bytes.
      {"caf\xC3\xA9 au lait&", U'\u00E9', 4},
      {"\xC3\xA9\xC3\xA9/", U'\u00E9', 1},
      {"ab\xFF", kReplacementCharacter, 3},
  };
  for (const auto& c : cases) {
    const auto result = EncodeGameText(c.text);
    ASSERT_TRUE(std::holds_alternative<UnencodableCharacter>(result)) << c.text;
    EXPECT_EQ(std::get<UnencodableCharacter>(result),
              (UnencodableCharacter{c.character, c.position}))
        << c.text;
  }
}

TEST(UnencodableMessage, NamesControlCharactersAndQuotesTheRest) {
  const struct {
    UnencodableCharacter refused;
    std::string message;
  } cases[] = {
      {{U'&', 3}, "Character \"&\" at position 3 has no game code."},
      {{U'\n', 12}, "Line break at position 12 has no game code."},
      {{U'\r', 1}, "Line break at position 1 has no game code."},
      {{U'\t', 4}, "Tab at position 4 has no game code."},
      {{U'\u00E9', 2}, "Character \"\xC3\xA9\" at position 2 has no game code."},
      {{U'\x01', 7}, "Control character U+0001 at position 7 has no game code."},
  };
  for (const auto& c : cases) {
    // Control characters are named or given as a four-digit code point, since quoting them would
    // show nothing readable.
    EXPECT_EQ(UnencodableMessage(c.refused), c.message);
  }
}

TEST(Utf8, DecodesWellFormedTextAndReplacesEachMalformedByte) {
  const struct {
    std::string text;
    std::u32string characters;
  } cases[] = {
      {"", U""},
      {"abc", U"abc"},
      {"\xC3\xA9\xE3\x81\x82\xF0\x9F\x98\x80", U"\u00E9\u3042\U0001F600"},
      {"a\x80z", U"a\uFFFDz"},
      {"\xC0\xAF", U"\uFFFD\uFFFD"},            // overlong "/"
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a lone surrogate
      {"\xE3\x81", U"\uFFFD\uFFFD"},            // cut short
  };
  for (const auto& c : cases) {
    // One replacement stands for each bad byte, not for each broken sequence: the two bytes left
    // of a three-byte character give two.
    EXPECT_EQ(DecodeUtf8(c.text), c.characters);
  }
  for (const char32_t character : {U'a', U'\u00E9', U'\u3042', U'\U0001F600'}) {
    // The four characters take one, two, three and four bytes in UTF-8, so each length makes the
    // round trip.
    EXPECT_EQ(DecodeUtf8(EncodeUtf8(character)), std::u32string(1, character));
  }
}

TEST(Latin1ToUtf8, TakesEachByteAsTheCharacterOfThatCode) {
  EXPECT_EQ(Latin1ToUtf8("EARTH BOUND"), "EARTH BOUND");
  // 0xE9 is U+00E9, which takes two bytes in UTF-8, 0xC3 and 0xA9.
  EXPECT_EQ(Latin1ToUtf8("\xE9\xFF"), "\xC3\xA9\xC3\xBF");
  // The explicit length keeps the zero byte in the string; without it the text would end after
  // "a".
  EXPECT_EQ(Latin1ToUtf8(std::string("a\0b", 3)), std::string("a\0b", 3));
}

}  // namespace
}  // namespace gametext
