// SPDX-License-Identifier: GPL-3.0-or-later
#include "gametext/table_line_meaning.h"

#include "gametext/code_notation.h"
#include "gametext/game_charset.h"

namespace gametext {

// Sorts a table line by its bytes alone, never its text: two bytes may name a dictionary entry,
// one byte a character, and any other count stays kNothing.
TableLineMeaning MeaningOf(const TableLine& line) {
  TableLineMeaning meaning;
  if (line.bytes.size() == 2) {
    const std::size_t index = IndexOfCode({line.bytes[0], line.bytes[1]});
    // Index 0, the code "1500", lies inside the table but is no entry.
    if (index != 0 && index < kCompressionTableSize) {
      meaning.kind = TableLineMeaning::Kind::kEntry;
      meaning.entry = index;
    }
  } else if (line.bytes.size() == 1) {
    const DecodedGameChar decoded = DecodeGameChar(line.bytes[0]);
    if (decoded.kind == DecodedKind::kCharacter) {
      meaning.kind = TableLineMeaning::Kind::kCharacter;
      meaning.character = decoded.character;
    }
  }
  return meaning;
}

}  // namespace gametext
