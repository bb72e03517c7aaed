// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "gametext/game_charset.h"

namespace gametext {

inline constexpr std::size_t kCompressionTableSize = 768;

// The dictionary's codes take the section bytes 0x15, 0x16 and 0x17.
inline constexpr GameByte kFirstSectionByte = 0x15;
inline constexpr std::size_t kSectionCount = 3;

// A one-byte code, "[50]".
inline constexpr std::size_t kByteCodeLength = 4;
// A dictionary code, "[15 0C]".
inline constexpr std::size_t kDictionaryCodeLength = 7;
// Codes are kept padded to this many bytes, so that a writer copies any code
// in one move of a fixed size.
inline constexpr std::size_t kCodeSlotSize = 8;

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

// Bytes as the notation writes a group of them: "[1C 02 01]", upper case,
// single blanks between bytes. A code is such a group of one or two bytes.
std::string CodeGroupText(std::span<const GameByte> bytes);

// "[50]": always four characters.
std::string ByteCodeText(GameByte byte);

// "[15 0C]": always seven characters, the entry byte with its leading zero.
std::string DictionaryCodeText(std::size_t index);

// The value of each character as a hexadecimal digit of either case, or
// kNoHexDigitValue: the one table every reader of the notation goes by.
inline constexpr std::int8_t kNoHexDigitValue = -1;
extern const std::array<std::int8_t, 256> kHexDigitValue;

// A code as written in the notation.
struct NotationCode {
  std::size_t length;  // kByteCodeLength or kDictionaryCodeLength
  GameByte first;      // the byte of a one-byte code, the section byte of a dictionary code
  GameByte second;     // the entry byte of a dictionary code; 0 for a one-byte code

  bool IsDictionaryCode() const { return length == kDictionaryCodeLength; }

  friend bool operator==(const NotationCode&, const NotationCode&) = default;
};

// Reads the code at the front of `text`: "[XX]" or "[XX YY]", each X and Y a
// hexadecimal digit of either case. Nothing when the front of `text` is not
// such a code. Any section byte is read; IndexOfCode tells whether it is one
// of the dictionary's.
std::optional<NotationCode> ReadCode(std::string_view text);

// The entry a user names by its code: "[15 01]" as it is listed, or the same
// without its brackets ("15 01"), hexadecimal digits of either case, and
// nothing before or after it. Nothing for any other text, for a section byte
// outside 15 to 17, and for entry 0 ([15 00]): that entry is never listed,
// edited or fitted, so there is nothing a user could mean by naming it.
std::optional<std::size_t> EntryOfCodeText(std::string_view text);

}  // namespace gametext
