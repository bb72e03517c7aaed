// SPDX-License-Identifier: GPL-3.0-or-later
#include "gametext/game_charset.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace gametext {
namespace {

// Every row of the game's character table. The compressor, the editor and
// the reading table all know every row, so that whatever one writes the
// others read back unchanged.
struct Row {
  char character;
  GameByte byte;
};

// Builds the expected table independently of the code under test: 22 rows written out, then 10
// digits and two runs of 26 letters, 84 in all. The runs rely on digits and letters being
// consecutive in the character set, as they are in ASCII.
std::vector<Row> CharacterTable() {
  std::vector<Row> rows = {
      {'/', 0x13},  {' ', 0x50}, {'!', 0x51},  {'"', 0x52}, {'$', 0x54}, {'%', 0x55},
      {'\'', 0x57}, {'(', 0x58}, {')', 0x59},  {'#', 0x5A}, {'+', 0x5B}, {',', 0x5C},
      {'-', 0x5D},  {'.', 0x5E}, {'\\', 0x5F}, {':', 0x6A}, {';', 0x6B}, {'<', 0x6C},
      {'=', 0x6D},  {'>', 0x6E}, {'?', 0x6F},  {'@', 0x70},
  };
  for (char digit = '0'; digit <= '9'; ++digit) {
    // Digits start at 0x60, so '7' becomes 0x67.
    rows.push_back({digit, static_cast<GameByte>(0x60 + (digit - '0'))});
  }
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    // The last capital, 'Z', gets 0x71 + 25 = 0x8A.
    rows.push_back({letter, static_cast<GameByte>(0x71 + (letter - 'A'))});
  }
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    // The last small letter, 'z', gets 0x91 + 25 = 0xAA.
    rows.push_back({letter, static_cast<GameByte>(0x91 + (letter - 'a'))});
  }
  return rows;
}

// Returns a pointer into the caller's vector, valid only while that vector lives and is not
// changed, or null when the character has no row.
const Row* FindRow(const std::vector<Row>& rows, char32_t character) {
  for (const Row& row : rows) {
    // Going through unsigned char keeps a negative char from turning into a huge char32_t value.
    if (static_cast<char32_t>(static_cast<unsigned char>(row.character)) == character) {
      return &row;
    }
  }
  return nullptr;
}

TEST(GameCharset, EveryCharacterHasExactlyTheCodesOfTheTable) {
  const auto rows = CharacterTable();
  // A row lost from the expected table would weaken the sweep below, so its size is settled first.
  ASSERT_EQ(rows.size(), 84u);
  int compressorCodes = 0;
  int editorCodes = 0;
  // The sweep runs past ASCII and Latin-1 to U+017F, so characters without a row are tested as
  // well as those with one.
  for (char32_t character = 0; character < 0x180; ++character) {
    const Row* row = FindRow(rows, character);
    const std::optional<GameByte> compressor = CompressorCode(character);
    const std::optional<GameByte> editor = EncodeGameChar(character);
    SCOPED_TRACE(static_cast<unsigned>(character));
    if (row == nullptr) {
      EXPECT_FALSE(compressor);
      EXPECT_FALSE(editor);
      continue;
    }
    EXPECT_EQ(compressor, std::optional<GameByte>(row->byte));
    EXPECT_EQ(editor, std::optional<GameByte>(row->byte));
    compressorCodes += compressor ? 1 : 0;
    editorCodes += editor ? 1 : 0;
  }
  // The totals show that each of the 84 rows was met within the range swept, not just that the
  // characters met were right.
  EXPECT_EQ(compressorCodes, 84);
  EXPECT_EQ(editorCodes, 84);
}

TEST(GameCharset, EveryByteDecodesAsTheReadingTableSays) {
  const auto rows = CharacterTable();
  int readable = 0;
  // An int can reach 256 and end the loop, which a byte could not.
  for (int value = 0; value < 256; ++value) {
    const auto byte = static_cast<GameByte>(value);
    const DecodedGameChar decoded = DecodeGameChar(byte);
    SCOPED_TRACE(value);
    // Zero ends an entry and has its own kind, so it must not be looked up as a byte without a
    // character.
    if (byte == 0x00) {
      EXPECT_EQ(decoded.kind, DecodedKind::kTerminator);
      continue;
    }
    const Row* row = nullptr;
    // The search may run on after a match because no two rows share a byte.
    for (const Row& candidate : rows) {
      if (candidate.byte == byte) {
        row = &candidate;
      }
    }
    if (row == nullptr) {
      EXPECT_EQ(decoded.kind, DecodedKind::kNothing);
    } else {
      EXPECT_EQ(decoded.kind, DecodedKind::kCharacter);
      EXPECT_EQ(decoded.character, row->character);
      ++readable;
    }
  }
  EXPECT_EQ(readable, 84);
  // Bytes beside the table that the game has but this table does not.
  for (const int unknown : {0x01, 0x12, 0x14, 0x4F, 0x53, 0x56, 0x8B, 0x90, 0xAB, 0xFF}) {
    // Several of these sit right at the edge of a run or in a gap: 0x12 and 0x14 around '/', 0x8B
    // after 'Z', 0x90 before 'a' and 0xAB after 'z'.
    EXPECT_EQ(DecodeGameChar(static_cast<GameByte>(unknown)).kind, DecodedKind::kNothing)
        << unknown;
  }
}

TEST(GameCharset, EveryCharacterWrittenReadsBackUnchanged) {
  for (const Row& row : CharacterTable()) {
    // The cast avoids sign extension when the char widens to the encoder's char32_t.
    const std::optional<GameByte> written =
        EncodeGameChar(static_cast<unsigned char>(row.character));
    ASSERT_TRUE(written) << row.character;
    const DecodedGameChar read = DecodeGameChar(*written);
    EXPECT_EQ(read.kind, DecodedKind::kCharacter) << row.character;
    EXPECT_EQ(read.character, row.character);
  }
}

TEST(GameCharset, EditorCodesAsDecimalMatchTheKnownValues) {
  const struct {
    char32_t character;
    int decimal;
  } cases[] = {{' ', 80}, {'A', 113}, {'Y', 137}, {'Z', 138}, {'z', 170}, {'a', 145}};
  for (const auto& c : cases) {
    EXPECT_EQ(EncodeGameChar(c.character), std::optional<GameByte>(c.decimal));
  }
}

TEST(GameCharset, CharactersOutsideAsciiHaveNoCode) {
  // Cutting these to their low byte would give false matches: U+0130 would become 0x30, the digit
  // '0', and U+3042 would become 0x42, the letter 'B'.
  for (const char32_t character : {U'\u00E9', U'\u00A0', U'\u3042', U'\U0001F600', U'\u0130'}) {
    EXPECT_FALSE(CompressorCode(character));
    EXPECT_FALSE(EncodeGameChar(character));
  }
}

}  // namespace
}  // namespace gametext
