// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "gametext/game_charset.h"

namespace gametext {

using GameText = std::vector<GameByte>;

// The first character of a text that has no game code, and where it stands.
struct UnencodableCharacter {
  char32_t character;
  std::size_t position;  // 1-based, in characters

  friend bool operator==(const UnencodableCharacter&, const UnencodableCharacter&) = default;
};

// The first character of `text` for which `hasCode` is false, if any.
template <typename HasCode>
std::optional<UnencodableCharacter> FindUnencodable(std::u32string_view text, HasCode hasCode) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (!hasCode(text[at])) {
      return UnencodableCharacter{text[at], at + 1};
    }
  }
  return std::nullopt;
}

// The editor's encoding of typed UTF-8 text: one game byte per character, or
// the first character that has no editor code.
std::variant<GameText, UnencodableCharacter> EncodeGameText(std::string_view text);

// How a message names a character: control characters by name ("line break",
// "tab"), anything else quoted as typed.
std::string DescribeCharacter(char32_t character);

// "Character "&" at position 3 has no game code."
std::string UnencodableMessage(const UnencodableCharacter& refused);

}  // namespace gametext
