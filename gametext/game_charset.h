#pragma once

#include <cstdint>
#include <optional>

namespace gametext {

using GameByte = std::uint8_t;

// The game's own character set knows three overlapping views of one table:
// the compressor may emit any of 84 characters as a one-byte code, the editor
// may write 83 of them (all but "/"), and reading a ROM recognises 75 bytes.

// The one-byte code of a character for the compressor, or nothing.
std::optional<GameByte> CompressorCode(char32_t character);

// The game byte that the editor writes for a character, or nothing. "/" has a
// compressor code but no editor code.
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
