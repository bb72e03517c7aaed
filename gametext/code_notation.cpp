// SPDX-License-Identifier: GPL-3.0-or-later
#include "gametext/code_notation.h"

#include <cassert>

#include "gametext/hex_text.h"

namespace gametext {
namespace {

// The byte written as two hexadecimal digits at `at`, or nothing.
std::optional<GameByte> HexPairAt(std::string_view text, std::size_t at) {
  const std::int8_t high = kHexDigitValue[static_cast<unsigned char>(text[at])];
  const std::int8_t low = kHexDigitValue[static_cast<unsigned char>(text[at + 1])];
  if (high == kNoHexDigitValue || low == kNoHexDigitValue) {
    return std::nullopt;
  }
  return static_cast<GameByte>(high * 16 + low);
}

}  // namespace

const std::array<std::int8_t, 256> kHexDigitValue = [] {
  std::array<std::int8_t, 256> value;
  value.fill(kNoHexDigitValue);
  for (int digit = 0; digit < 10; ++digit) {
    value[static_cast<std::size_t>('0' + digit)] = static_cast<std::int8_t>(digit);
  }
  for (int digit = 0; digit < 6; ++digit) {
    value[static_cast<std::size_t>('A' + digit)] = static_cast<std::int8_t>(10 + digit);
    value[static_cast<std::size_t>('a' + digit)] = static_cast<std::int8_t>(10 + digit);
  }
  return value;
}();

DictionaryCode CodeOfIndex(std::size_t index) {
  assert(index < kCompressionTableSize);
  return {static_cast<GameByte>(kFirstSectionByte + index / 256),
          static_cast<GameByte>(index % 256)};
}

std::size_t IndexOfCode(DictionaryCode code) {
  if (code.section < kFirstSectionByte || code.section >= kFirstSectionByte + kSectionCount) {
    return kCompressionTableSize;
  }
  return static_cast<std::size_t>(code.section - kFirstSectionByte) * 256 + code.entry;
}

std::string CodeGroupText(std::span<const GameByte> bytes) {
  std::string text = "[";
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    if (at != 0) {
      text += ' ';
    }
    AppendHexByte(text, bytes[at]);
  }
  return text + "]";
}

std::string ByteCodeText(GameByte byte) {
  return CodeGroupText(std::span<const GameByte>(&byte, 1));
}

std::string DictionaryCodeText(std::size_t index) {
  const DictionaryCode code = CodeOfIndex(index);
  const std::array<GameByte, 2> bytes{code.section, code.entry};
  return CodeGroupText(bytes);
}

std::optional<NotationCode> ReadCode(std::string_view text) {
  if (text.size() < kByteCodeLength || text[0] != '[') {
    return std::nullopt;
  }
  const std::optional<GameByte> first = HexPairAt(text, 1);
  if (!first) {
    return std::nullopt;
  }
  if (text[3] == ']') {
    return NotationCode{kByteCodeLength, *first, 0};
  }
  if (text.size() < kDictionaryCodeLength || text[3] != ' ' ||
      text[kDictionaryCodeLength - 1] != ']') {
    return std::nullopt;
  }
  const std::optional<GameByte> second = HexPairAt(text, 4);
  if (!second) {
    return std::nullopt;
  }
  return NotationCode{kDictionaryCodeLength, *first, *second};
}

std::optional<std::size_t> EntryOfCodeText(std::string_view text) {
  std::string bracketed;
  if (!text.starts_with('[')) {
    bracketed = "[" + std::string(text) + "]";
    text = bracketed;
  }
  const std::optional<NotationCode> code = ReadCode(text);
  if (!code || !code->IsDictionaryCode() || code->length != text.size()) {
    return std::nullopt;
  }
  const std::size_t index = IndexOfCode({code->first, code->second});
  if (index == 0 || index >= kCompressionTableSize) {
    return std::nullopt;
  }
  return index;
}

}  // namespace gametext
