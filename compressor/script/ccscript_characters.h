// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "gametext/game_charset.h"

namespace compressor {

// How a character of a CCScript string maps to the game's bytes and to the
// compressor's characters. The language compiles every byte c of a string
// that is not one of its own signs to (c + 0x30) mod 256, which is not always
// the byte the compressor's character c stands for: "*" compiles to the byte
// of the compressor's "#", while "#" and "&" compile to bytes the reading
// table does not name.

// The byte a plain character of a string compiles to.
gametext::GameByte CcsCompiledByte(unsigned char character);

// The bytes a string gives a meaning of their own. They are named here alone,
// so that the reading of strings and the characters taken for text cannot
// disagree on them.
enum class CcsSign : std::uint8_t {
  kNone,        // a plain character
  kQuote,       // '"' closes the string
  kEscape,      // '\\' in front of the character it escapes
  kRawGroup,    // '[' opens raw bytes
  kExpression,  // '{' opens an expression
  kPause,       // '/' and '|'
};

inline constexpr CcsSign CcsSignOf(unsigned char character) {
  switch (character) {
    case '"':
      return CcsSign::kQuote;
    case '\\':
      return CcsSign::kEscape;
    case '[':
      return CcsSign::kRawGroup;
    case '{':
      return CcsSign::kExpression;
    case '/':
    case '|':
      return CcsSign::kPause;
    default:
      return CcsSign::kNone;
  }
}

// True for every byte whose CcsSignOf is not kNone.
bool IsCcsSign(unsigned char character);

// The compressor's character that `character` of a string stands for when it
// is text: a printable ASCII character, not a sign, whose compiled byte the
// reading table names. Nothing for any other byte.
// 0 marks "none", since no text character is NUL.
extern const std::array<char, 256> kCcsTextCharacters;

inline std::optional<char> CcsTextCharacter(unsigned char character) {
  const char text = kCcsTextCharacters[character];
  if (text == '\0') {
    return std::nullopt;
  }
  return text;
}

// The printable ASCII character, not a sign, that compiles to `byte`; nothing
// when there is none (0x13, 0x52 and 0x5F among the named bytes).
std::optional<char> CcsCharacterOfByte(gametext::GameByte byte);

}  // namespace compressor
