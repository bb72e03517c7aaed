// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>

namespace gametext {

using GameByte = std::uint8_t;

// The game's character table gives 84 characters a byte each. The compressor
// emits them as one-byte codes, the editor writes them, and reading a ROM
// recognises exactly those 84 bytes, so every character written reads back as
// itself. Any other byte but 0x00 reads as nothing.

// The one-byte code of a character for the compressor, or nothing.
std::optional<GameByte> CompressorCode(char32_t character);

// The game byte that the editor writes for a character, or nothing: the same
// byte as the compressor's code.
std::optional<GameByte> EncodeGameChar(char32_t character);

enum class DecodedKind {
  kCharacter,   // the byte stands for `character`
  kNothing,     // the byte is outside the reading table and contributes nothing
  kTerminator,  // 0x00, the end of a dictionary entry, and no other byte
};

struct DecodedGameChar {
  DecodedKind kind;
  char character;  // meaningful only for kCharacter
};

// Reads one byte of game text as the ROM reader does.
DecodedGameChar DecodeGameChar(GameByte byte);

}  // namespace gametext
