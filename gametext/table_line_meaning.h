// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

#include "gametext/table_file.h"

namespace gametext {

// What a table line says of the game's text, whatever its text: an entry of
// the dictionary ("1501" to "17FF"), one of the game's characters (a byte the
// game shows as a character), or nothing a dictionary is made of (a control
// code, an end token, "1500", a byte without a character), which a reader
// passes over.
struct TableLineMeaning {
  enum class Kind { kEntry, kCharacter, kNothing };
  Kind kind = Kind::kNothing;
  std::size_t entry = 0;  // for kEntry: 1 to 767
  char character = 0;     // for kCharacter: the game's character for the byte
};

TableLineMeaning MeaningOf(const TableLine& line);

}  // namespace gametext
