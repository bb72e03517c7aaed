// SPDX-License-Identifier: GPL-3.0-or-later
#include "gametext/table_line_meaning.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace gametext {
namespace {

// Checks what MeaningOf makes of a line's bytes, with the text held at "x" throughout. Two bytes
// from 15 01 to 17 FF give an entry, numbered by their value less 0x1500: 0x17FF gives 0x2FF, or
// 767. A single byte gives its character if it has one, and the other cases give kNothing with
// entry and character left at zero.
TEST(TableLineMeaning, EntriesAndCharactersAreTheOnlyLinesThatSayAnything) {
  using Kind = TableLineMeaning::Kind;
  const struct {
    const char* name;
    std::vector<std::uint8_t> bytes;
    Kind kind;
    std::size_t entry;
    char character;
  } cases[] = {
      {"the first entry", {0x15, 0x01}, Kind::kEntry, 1, 0},
      {"the last entry", {0x17, 0xFF}, Kind::kEntry, 767, 0},
      {"the code in front of the first entry", {0x15, 0x00}, Kind::kNothing, 0, 0},
      {"a control code of two bytes", {0x1C, 0x02}, Kind::kNothing, 0, 0},
      {"a character", {0x91}, Kind::kCharacter, 0, 'a'},
      {"a blank", {0x50}, Kind::kCharacter, 0, ' '},
      {"a byte without a character", {0x53}, Kind::kNothing, 0, 0},
      {"an end token", {0x00}, Kind::kNothing, 0, 0},
      {"three bytes", {0x1C, 0x02, 0x01}, Kind::kNothing, 0, 0},
  };
  for (const auto& c : cases) {
    // Names the case in the message of whichever of the three checks fails.
    SCOPED_TRACE(c.name);
    const TableLineMeaning meaning = MeaningOf(TableLine{1, c.bytes, "x"});
    EXPECT_EQ(meaning.kind, c.kind);
    EXPECT_EQ(meaning.entry, c.entry);
    EXPECT_EQ(meaning.character, c.character);
  }
}

}  // namespace
}  // namespace gametext
