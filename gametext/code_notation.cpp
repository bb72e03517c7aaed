// SPDX-License-Identifier: GPL-3.0-or-later
#include "gametext/code_notation.h"

#include <cassert>

#include "gametext/code_group.h"
#include "gametext/hex_text.h"

namespace gametext {

// Converts between dictionary indexes, their two-byte codes and the bracketed text of either.
// Writing goes through CodeGroupText. Reading starts from ReadCodeGroup and narrows at each layer:
// ReadCode takes groups of one or two bytes, and EntryOfCodeText takes only a whole text that
// names an entry other than 0.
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
  // Index 300 gives section 0x15 + 1 = 0x16 and entry 300 - 256 = 44 = 0x2C. The assert is gone in
  // builds with NDEBUG, so callers must keep the index in range themselves.
  return {static_cast<GameByte>(kFirstSectionByte + index / 256),
          static_cast<GameByte>(index % 256)};
}

std::size_t IndexOfCode(DictionaryCode code) {
  if (code.section < kFirstSectionByte || code.section >= kFirstSectionByte + kSectionCount) {
    // One past the last index, so it can't be mistaken for an entry; callers must test for it
    // before indexing.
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
  const std::optional<CodeGroupAtFront> group = ReadCodeGroup(text);
  // A longer group is refused whole, not cut down to its first two bytes. A closed group has at
  // least one byte, so there is no zero case.
  if (!group || group->byteCount > 2) {
    return std::nullopt;
  }
  return NotationCode{group->length, group->first, group->second};
}

std::optional<std::size_t> EntryOfCodeText(std::string_view text) {
  // Declared out here because `text` may become a view of it and is still read after the block.
  std::string bracketed;
  if (!text.starts_with('[')) {
    bracketed = "[" + std::string(text) + "]";
    text = bracketed;
  }
  const std::optional<NotationCode> code = ReadCode(text);
  // The length test refuses anything behind the "]": "[15 01]x" has 8 characters but its code only
  // 7.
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
