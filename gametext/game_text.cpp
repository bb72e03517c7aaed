// SPDX-License-Identifier: GPL-3.0-or-later
#include "gametext/game_text.h"

#include <cstdio>

#include "gametext/utf8.h"

namespace gametext {

// Encodes text one character at a time and gives up at the first one without a code, dropping the
// bytes made so far. The refusal it returns is what UnencodableMessage words for the user, with
// DescribeCharacter naming the character.
std::variant<GameText, UnencodableCharacter> EncodeGameText(std::string_view text) {
  const std::u32string characters = DecodeUtf8(text);
  GameText encoded;
  encoded.reserve(characters.size());
  for (std::size_t at = 0; at < characters.size(); ++at) {
    const std::optional<GameByte> byte = EncodeGameChar(characters[at]);
    if (!byte) {
      // Counted in characters, not UTF-8 bytes, from 1: "a&b" is refused at 2.
      return UnencodableCharacter{characters[at], at + 1};
    }
    encoded.push_back(*byte);
  }
  return encoded;
}

std::string DescribeCharacter(char32_t character) {
  switch (character) {
    case '\r':
    case '\n':
      return "line break";
    case '\t':
      return "tab";
    default:
      break;
  }
  if (character < 0x20 || character == 0x7F || (character >= 0x80 && character < 0xA0)) {
    char name[32];
    std::snprintf(name, sizeof name, "control character U+%04X", static_cast<unsigned>(character));
    return name;
  }
  return "character \"" + EncodeUtf8(character) + "\"";
}

std::string UnencodableMessage(const UnencodableCharacter& refused) {
  std::string message = DescribeCharacter(refused.character);
  // Capitalises by ASCII arithmetic, which relies on every description starting with a lower-case
  // letter: 'c' becomes 'C'.
  message[0] = static_cast<char>(message[0] - ('a' - 'A'));
  return message + " at position " + std::to_string(refused.position) + " has no game code.";
}

}  // namespace gametext
