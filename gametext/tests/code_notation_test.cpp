// SPDX-License-Identifier: GPL-3.0-or-later
#include "gametext/code_notation.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace gametext {
namespace {

// Checks the bracketed hex notation in both directions, from an index or raw bytes to text and
// from text back to a code or an entry number. A dictionary code is a section byte, 0x15 to 0x17,
// and a second byte, with 256 entries to a section. Reading comes in three degrees: ReadCode takes
// any well-formed code at the front of a text, IndexOfCode says whether its section belongs to the
// dictionary, and EntryOfCodeText accepts a text only when one code is all of it. The tests share
// no state, so their order is free.
TEST(CodeNotation, DictionaryIndexMapsToItsCode) {
  const struct {
    std::size_t index;
    DictionaryCode code;
    const char* text;
  } cases[] = {
      {0, {0x15, 0x00}, "[15 00]"},   {1, {0x15, 0x01}, "[15 01]"},
      {12, {0x15, 0x0C}, "[15 0C]"},  {15, {0x15, 0x0F}, "[15 0F]"},
      {255, {0x15, 0xFF}, "[15 FF]"}, {256, {0x16, 0x00}, "[16 00]"},
      {319, {0x16, 0x3F}, "[16 3F]"}, {511, {0x16, 0xFF}, "[16 FF]"},
      {512, {0x17, 0x00}, "[17 00]"}, {767, {0x17, 0xFF}, "[17 FF]"},
  };
  for (const auto& c : cases) {
    // Index 319 is 1 * 256 + 63, so it lies in the second section, 0x16, at 0x3F.
    EXPECT_EQ(CodeOfIndex(c.index), c.code) << c.index;
    EXPECT_EQ(IndexOfCode(c.code), c.index) << c.index;
    EXPECT_EQ(DictionaryCodeText(c.index), c.text) << c.index;
  }
}

TEST(CodeNotation, SectionsOutsideTheDictionaryHaveNoIndex) {
  // 0x14 and 0x18 are the direct neighbours of the dictionary's sections, where a bound that is
  // off by one would show.
  for (const GameByte section : {GameByte{0x00}, GameByte{0x14}, GameByte{0x18}, GameByte{0xFF}}) {
    // The table size, one past the last index, means no entry, so a caller has to compare with it
    // before using the result as an index.
    EXPECT_EQ(IndexOfCode({section, 0x01}), kCompressionTableSize);
  }
}

TEST(CodeNotation, ByteCodesAreFourCharactersOfUpperCaseHex) {
  const struct {
    GameByte byte;
    const char* text;
  } cases[] = {{0x50, "[50]"}, {0xAA, "[AA]"}, {0x13, "[13]"}, {0x00, "[00]"}, {0x0F, "[0F]"}};
  for (const auto& c : cases) {
    EXPECT_EQ(ByteCodeText(c.byte), c.text);
  }
}

TEST(CodeNotation, GroupsAreUpperCaseBytesBetweenSingleBlanks) {
  const struct {
    std::vector<GameByte> bytes;
    const char* text;
  } cases[] = {{{0x1C, 0x02, 0x01}, "[1C 02 01]"}, {{0xAB}, "[AB]"}, {{}, "[]"}};
  for (const auto& c : cases) {
    // An empty list still gets its brackets, although ReadCode does not take "[]" for a code.
    EXPECT_EQ(CodeGroupText(c.bytes), c.text);
  }
}

TEST(CodeNotation, ReadsTheCodeAtTheFrontOfATextOrNothing) {
  const struct {
    const char* text;
    // The length counts characters with the brackets, 4 for "[50]" and 7 for "[15 01]", so a
    // reader knows where the text goes on. A one-byte code has 0 as its second byte.
    std::optional<NotationCode> code;
  } cases[] = {
      {"[50]", NotationCode{kByteCodeLength, 0x50, 0}},
      {"[aF]rest", NotationCode{kByteCodeLength, 0xAF, 0}},
      {"[15 01]", NotationCode{kDictionaryCodeLength, 0x15, 0x01}},
      {"[17 ff][50]", NotationCode{kDictionaryCodeLength, 0x17, 0xFF}},
      // Any section byte is a code; whether it is the dictionary's is asked apart.
      {"[18 00]", NotationCode{kDictionaryCodeLength, 0x18, 0x00}},
      {"", std::nullopt},
      {"50]", std::nullopt},
      {"[5]", std::nullopt},
      {"[50", std::nullopt},
      {"[5G]", std::nullopt},
      {"[15 1]", std::nullopt},
      {"[15 01", std::nullopt},
      {"[15 0G]", std::nullopt},
      {"[15-01]", std::nullopt},
      {"[15 01)", std::nullopt},
      {" [50]", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadCode(c.text), c.code) << c.text;
  }
}

TEST(CodeNotation, AnEntryIsNamedByItsCodeWithOrWithoutBracketsButNeverEntryZero) {
  const struct {
    std::string text;
    // For "[16 0a]", section 0x16 starts at 256 and 0x0A adds 10, which gives entry 266.
    std::optional<std::size_t> entry;
  } cases[] = {
      {"[15 01]", 1},
      {"15 01", 1},
      {"[15 FF]", 255},
      {"[16 00]", 256},
      {"[16 0a]", 266},
      {"16 0a", 266},
      {"[17 Ff]", 767},
      {"17 FF", 767},
      // Entry 0 is never listed, edited or fitted.
      {"[15 00]", std::nullopt},
      {"15 00", std::nullopt},
      // Outside the dictionary's sections.
      {"[18 00]", std::nullopt},
      {"[14 FF]", std::nullopt},
      {"14 FF", std::nullopt},
      {"[03]", std::nullopt},
      {"03", std::nullopt},
      // Not a code, or more than one.
      {"[15 1]", std::nullopt},
      {"1501", std::nullopt},
      {"[1501]", std::nullopt},
      {"15  01", std::nullopt},
      {"[15 0G]", std::nullopt},
      {"", std::nullopt},
      {"[]", std::nullopt},
      {"[15 01", std::nullopt},
      {"15 01]", std::nullopt},
      {"[[15 01]]", std::nullopt},
      {"[15 01][15 02]", std::nullopt},
      // Anything before or after the code.
      {"[15 01]x", std::nullopt},
      {"15 01x", std::nullopt},
      {"[15 01] ", std::nullopt},
      {" [15 01]", std::nullopt},
      {" 15 01", std::nullopt},
      {"x15 01", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EntryOfCodeText(c.text), c.entry) << '"' << c.text << '"';
  }
  // Every code as written names its entry, but for entry 0.
  for (std::size_t index = 1; index < kCompressionTableSize; ++index) {
    const std::string text = DictionaryCodeText(index);
    EXPECT_EQ(EntryOfCodeText(text), index) << text;
    // Cutting the first and last character turns "[15 01]" into "15 01", the form without
    // brackets.
    EXPECT_EQ(EntryOfCodeText(text.substr(1, text.size() - 2)), index) << text;
  }
}

TEST(CodeNotation, ReadsBackEveryCodeItWrites) {
  // This round trip starts at 0, because ReadCode and IndexOfCode accept "[15 00]" even though
  // EntryOfCodeText refuses it.
  for (std::size_t index = 0; index < kCompressionTableSize; ++index) {
    const std::string text = DictionaryCodeText(index);
    ASSERT_EQ(text.size(), kDictionaryCodeLength);
    const auto code = ReadCode(text);
    ASSERT_TRUE(code.has_value()) << text;
    EXPECT_EQ(IndexOfCode({code->first, code->second}), index) << text;
  }
  // The counter is wider than a byte; an 8-bit one would wrap from 255 to 0 and the loop would not
  // end.
  for (unsigned byte = 0; byte < 256; ++byte) {
    const std::string text = ByteCodeText(static_cast<GameByte>(byte));
    ASSERT_EQ(text.size(), kByteCodeLength);
    EXPECT_EQ(ReadCode(text), (NotationCode{kByteCodeLength, static_cast<GameByte>(byte), 0}))
        << text;
  }
}

}  // namespace
}  // namespace gametext
