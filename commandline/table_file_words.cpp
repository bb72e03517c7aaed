// SPDX-License-Identifier: GPL-3.0-or-later
#include "commandline/table_file_words.h"

#include "gametext/hex_text.h"
#include "housewords/json_string.h"

namespace commandline {

std::string TableLineFaultWords(const gametext::TableLineFault& fault) {
  switch (fault.kind) {
    case gametext::TableLineFaultKind::kNotUtf8:
      return "this is not UTF-8 text; a table file must be saved as UTF-8.";
    case gametext::TableLineFaultKind::kWithoutEquals:
      return "no '=' on this line; a table line is HEX=text, such as 1501= in the .";
    case gametext::TableLineFaultKind::kOddDigits:
      return "an odd number of hexadecimal digits in front of '='; each byte takes two.";
    case gametext::TableLineFaultKind::kNotHexadecimal:
      return "in front of '=' a table line holds hexadecimal digits only, two for each byte.";
    case gametext::TableLineFaultKind::kBytesGivenTwice:
      return "these bytes were already given on line " + std::to_string(fault.earlierLine) + ".";
  }
  // Reached only by a kind without a case above. The caller then gets empty words and no error, so
  // a new kind needs its own sentence in the switch.
  return {};
}

std::string CharacterChangedWords(gametext::GameByte byte, std::string_view character,
                                  std::string_view text) {
  std::string written;
  gametext::AppendHexByte(written, byte);
  // Both texts are quoted as JSON strings, so that one consisting of a single blank can still be
  // seen between its quotes.
  return "byte " + written + " is " + housewords::JsonString(character) +
         " in the game's character table, not " + housewords::JsonString(text) +
         "; that table cannot be changed here.";
}

std::string PassedOverWords(std::size_t count) {
  // Only a count of 1 takes the singular: 1 gives "1 line passed over", 0 gives "0 lines passed
  // over".
  return std::to_string(count) + (count == 1 ? " line" : " lines") +
         " passed over: they give no dictionary entry.";
}

}  // namespace commandline
