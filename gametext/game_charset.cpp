// SPDX-License-Identifier: GPL-3.0-or-later
#include "gametext/game_charset.h"

#include <array>

namespace gametext {
namespace {

constexpr GameByte kSlashCode = 0x13;

// The game places most printable ASCII characters at their code plus 0x30.
constexpr GameByte ShiftedAscii(char32_t character) {
  return static_cast<GameByte>(character + 0x30);
}

constexpr bool IsOnShiftedRow(char32_t c) {
  return c == ' ' || c == '!' || c == '"' || c == '$' || c == '%' || (c >= '\'' && c <= ')') ||
         c == '+' || c == ',' || c == '-' || c == '.' || (c >= '0' && c <= '9') ||
         (c >= ':' && c <= '@') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The reading table is the inverse of the editor's codes, so that every byte
// written comes back as the character it was written for.
constexpr std::array<char, 256> BuildReadingTable() {
  std::array<char, 256> characters{};
  for (char32_t c = ' '; c <= '~'; ++c) {
    if (IsOnShiftedRow(c)) {
      characters[ShiftedAscii(c)] = static_cast<char>(c);
    }
  }
  characters[0x5A] = '#';
  characters[0x5F] = '\\';
  characters[kSlashCode] = '/';
  return characters;
}

constexpr std::array<char, 256> kReadingTable = BuildReadingTable();

}  // namespace

std::optional<GameByte> EncodeGameChar(char32_t character) {
  if (character == '/') {
    return kSlashCode;
  }
  if (character == '#') {
    return GameByte{0x5A};
  }
  if (character == '\\') {
    return GameByte{0x5F};
  }
  if (character <= 0x7F && IsOnShiftedRow(character)) {
    return ShiftedAscii(character);
  }
  return std::nullopt;
}

std::optional<GameByte> CompressorCode(char32_t character) {
  return EncodeGameChar(character);
}

DecodedGameChar DecodeGameChar(GameByte byte) {
  if (byte == 0x00) {
    return {DecodedKind::kTerminator, '\0'};
  }
  const char character = kReadingTable[byte];
  if (character == '\0') {
    return {DecodedKind::kNothing, '\0'};
  }
  return {DecodedKind::kCharacter, character};
}

}  // namespace gametext
