#pragma once

#include <cstddef>
#include <string>

#include "gametext/game_charset.h"

namespace gametext {

inline constexpr std::size_t kCompressionTableSize = 768;

// Index i of the dictionary stands for section byte 0x15 + i / 256 and entry
// byte i % 256.
struct DictionaryCode {
  GameByte section;
  GameByte entry;

  friend bool operator==(const DictionaryCode&, const DictionaryCode&) = default;
};

DictionaryCode CodeOfIndex(std::size_t index);  // index < kCompressionTableSize

// The index a code stands for, or kCompressionTableSize for a section byte
// outside 0x15 to 0x17.
std::size_t IndexOfCode(DictionaryCode code);

// "[50]": always four characters.
std::string ByteCodeText(GameByte byte);

// "[15 0C]": always seven characters, the entry byte with its leading zero.
std::string DictionaryCodeText(std::size_t index);

}  // namespace gametext
