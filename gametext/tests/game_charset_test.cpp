#include "gametext/game_charset.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace gametext {
namespace {

// Every row of the game's character table: character, byte, and in which of
// the three views it appears.
struct Row {
  char character;
  GameByte byte;
  bool editor;
  bool reading;
};

std::vector<Row> CharacterTable() {
  std::vector<Row> rows = {
      {'/', 0x13, false, false}, {' ', 0x50, true, true},  {'!', 0x51, true, true},
      {'"', 0x52, true, true},   {'$', 0x54, true, true},  {'%', 0x55, true, true},
      {'\'', 0x57, true, true},  {'(', 0x58, true, true},  {')', 0x59, true, true},
      {'#', 0x5A, true, false},  {'+', 0x5B, true, false}, {',', 0x5C, true, true},
      {'-', 0x5D, true, false},  {'.', 0x5E, true, true},  {'\\', 0x5F, true, false},
      {':', 0x6A, true, true},   {';', 0x6B, true, true},  {'<', 0x6C, true, false},
      {'=', 0x6D, true, false},  {'>', 0x6E, true, false}, {'?', 0x6F, true, false},
      {'@', 0x70, true, true},
  };
  for (char digit = '0'; digit <= '9'; ++digit) {
    rows.push_back({digit, static_cast<GameByte>(0x60 + (digit - '0')), true, true});
  }
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    rows.push_back({letter, static_cast<GameByte>(0x71 + (letter - 'A')), true, true});
  }
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    rows.push_back({letter, static_cast<GameByte>(0x91 + (letter - 'a')), true, true});
  }
  return rows;
}

const Row* FindRow(const std::vector<Row>& rows, char32_t character) {
  for (const Row& row : rows) {
    if (static_cast<char32_t>(static_cast<unsigned char>(row.character)) == character) {
      return &row;
    }
  }
  return nullptr;
}

TEST(GameCharset, EveryCharacterHasExactlyTheCodesOfTheTable) {
  const auto rows = CharacterTable();
  ASSERT_EQ(rows.size(), 84u);
  int compressorCodes = 0;
  int editorCodes = 0;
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
    EXPECT_EQ(editor, row->editor ? std::optional<GameByte>(row->byte) : std::nullopt);
    compressorCodes += compressor ? 1 : 0;
    editorCodes += editor ? 1 : 0;
  }
  EXPECT_EQ(compressorCodes, 84);
  EXPECT_EQ(editorCodes, 83);
}

TEST(GameCharset, EveryByteDecodesAsTheReadingTableSays) {
  const auto rows = CharacterTable();
  int readable = 0;
  for (int value = 0; value < 256; ++value) {
    const auto byte = static_cast<GameByte>(value);
    const DecodedGameChar decoded = DecodeGameChar(byte);
    SCOPED_TRACE(value);
    if (byte == 0x00) {
      EXPECT_EQ(decoded.kind, DecodedKind::kTerminator);
      continue;
    }
    const Row* row = nullptr;
    for (const Row& candidate : rows) {
      if (candidate.byte == byte && candidate.reading) {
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
  EXPECT_EQ(readable, 75);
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
  for (const char32_t character : {U'\u00E9', U'\u00A0', U'\u3042', U'\U0001F600', U'\u0130'}) {
    EXPECT_FALSE(CompressorCode(character));
    EXPECT_FALSE(EncodeGameChar(character));
  }
}

}  // namespace
}  // namespace gametext
