// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <variant>

#include "gametext/game_charset.h"
#include "housewords/json_string.h"

namespace proposalfile {

// Why a line of the file that apply reads gives no change. Each is said with
// the line's number, and all of them are said before anything is written.

// Of a file of lines in the form `list` prints:
struct LineWithoutTab {
  friend bool operator==(const LineWithoutTab&, const LineWithoutTab&) = default;
};

struct NotADictionaryCode {
  std::string code;  // what stands before the tab
  friend bool operator==(const NotADictionaryCode&, const NotADictionaryCode&) = default;
};

struct TextNotAJsonString {
  housewords::JsonStringRefusal refusal;
  std::size_t column;  // 1-based, in characters of the line
  friend bool operator==(const TextNotAJsonString&, const TextNotAJsonString&) = default;
};

// Of a table file: an entry's line with nothing after its '='. Other tools
// write an empty text for a sequence whose text they do not know, so it is
// never read as "blank this entry".
struct EntryWithEmptyText {
  std::size_t index;  // 1 to 767
  friend bool operator==(const EntryWithEmptyText&, const EntryWithEmptyText&) = default;
};

// Of a table file: a one-byte line of a game character that gives that byte
// another text. The game's characters are fixed; its table is not edited here.
struct NotTheGamesCharacter {
  gametext::GameByte byte;
  char character;    // what the game shows for `byte`
  std::string text;  // what the line gives it
  friend bool operator==(const NotTheGamesCharacter&, const NotTheGamesCharacter&) = default;
};

using LineFault = std::variant<LineWithoutTab, NotADictionaryCode, TextNotAJsonString,
                               EntryWithEmptyText, NotTheGamesCharacter>;

struct UnreadableLine {
  std::size_t line;
  LineFault fault;
  friend bool operator==(const UnreadableLine&, const UnreadableLine&) = default;
};

}  // namespace proposalfile
