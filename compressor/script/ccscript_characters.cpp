// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/script/ccscript_characters.h"

#include <array>

namespace compressor {
namespace {

// Translates between the characters of a CCScript string and game bytes with two 256-entry tables,
// filled once at start-up. Both take only printable characters that are not signs and send them
// through `CcsCompiledByte`; one is indexed by the compiled byte, the other by the character. NUL
// marks an empty slot in each.
constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kLastPrintable = 0x7E;
constexpr unsigned kCompiledOffset = 0x30;

bool IsPrintableNonSign(unsigned char character) {
  return character >= kFirstPrintable && character <= kLastPrintable && !IsCcsSign(character);
}

const std::array<char, 256> kCharacterOfByte = [] {
  std::array<char, 256> characters{};
  for (unsigned value = kFirstPrintable; value <= kLastPrintable; ++value) {
    const auto character = static_cast<unsigned char>(value);
    if (IsPrintableNonSign(character)) {
      // Adding a constant modulo 256 is one-to-one, so no character overwrites another's slot: '*'
      // (0x2A) alone fills 0x5A.
      characters[CcsCompiledByte(character)] = static_cast<char>(character);
    }
  }
  return characters;
}();

}  // namespace

// Read once per byte of a module, so built once from the reading table rather
// than asked of it each time.
const std::array<char, 256> kCcsTextCharacters = [] {
  std::array<char, 256> characters{};
  for (unsigned value = 0; value < 256; ++value) {
    const auto character = static_cast<unsigned char>(value);
    if (!IsPrintableNonSign(character)) {
      continue;
    }
    const gametext::DecodedGameChar decoded = gametext::DecodeGameChar(CcsCompiledByte(character));
    // A byte that decodes to anything else leaves the slot NUL. '#' compiles to 0x53 and so is no
    // text character, although `CcsCharacterOfByte(0x53)` still returns '#'.
    if (decoded.kind == gametext::DecodedKind::kCharacter) {
      characters[value] = decoded.character;
    }
  }
  return characters;
}();

gametext::GameByte CcsCompiledByte(unsigned char character) {
  return static_cast<gametext::GameByte>((character + kCompiledOffset) & 0xFF);
}

bool IsCcsSign(unsigned char character) {
  return CcsSignOf(character) != CcsSign::kNone;
}

std::optional<char> CcsCharacterOfByte(gametext::GameByte byte) {
  const char character = kCharacterOfByte[byte];
  if (character == '\0') {
    return std::nullopt;
  }
  return character;
}

}  // namespace compressor
