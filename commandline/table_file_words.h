// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "gametext/game_charset.h"
#include "gametext/table_file.h"

namespace commandline {

// The words both programs give a table file's faults in, so that a table
// refused by one reads the same when the other refuses it. Each is a sentence
// that goes behind "FILE:LINE: ".

// Why the line cannot be read as a table line.
std::string TableLineFaultWords(const gametext::TableLineFault& fault);

// A one-byte line of a game character that gives `byte` another text than
// the game's `character`.
std::string CharacterChangedWords(gametext::GameByte byte, std::string_view character,
                                  std::string_view text);

// "3 lines passed over: they give no dictionary entry." (behind "FILE: ").
std::string PassedOverWords(std::size_t count);

}  // namespace commandline
