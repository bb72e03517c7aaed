// SPDX-License-Identifier: GPL-3.0-or-later
#include "gametext/code_group.h"

#include "gametext/code_notation.h"

namespace gametext {

// Recognises a bracketed group of hexadecimal bytes one character at a time. AdvanceCodeGroup is
// the state machine: the caller owns the state and the pending high digit and hands both back with
// each character, so a group may arrive in pieces. ReadCodeGroup drives it from behind the "["
// until the group closes, faults or the text runs out. A fault leaves the state unchanged, so the
// caller has to stop or reset it.
CodeGroupStep AdvanceCodeGroup(CodeGroupState& state, std::uint8_t& high, char character,
                               std::uint8_t& byte) {
  // Without the cast, a character above 0x7F would be a negative index where char is signed.
  const int digit = kHexDigitValue[static_cast<unsigned char>(character)];
  switch (state) {
    case CodeGroupState::kOpened:
    // A blank needs a digit behind it just as "[" does, which rules out "[]", "[1C ]" and double
    // blanks.
    case CodeGroupState::kBlank:
      if (digit < 0) {
        return CodeGroupStep::kFault;
      }
      high = static_cast<std::uint8_t>(digit);
      state = CodeGroupState::kHighDigit;
      return CodeGroupStep::kGoesOn;
    case CodeGroupState::kHighDigit:
      if (digit < 0) {
        return CodeGroupStep::kFault;
      }
      // For "1C", high is 1 and digit is 12: 1 * 16 + 12 = 28, or 0x1C.
      byte = static_cast<std::uint8_t>(high * 16 + digit);
      state = CodeGroupState::kByte;
      return CodeGroupStep::kByteRead;
    case CodeGroupState::kByte:
      if (character == ' ') {
        state = CodeGroupState::kBlank;
        return CodeGroupStep::kGoesOn;
      }
      if (character == ']') {
        state = CodeGroupState::kOutside;
        return CodeGroupStep::kClosed;
      }
      return CodeGroupStep::kFault;
    case CodeGroupState::kOutside:
      break;
  }
  return CodeGroupStep::kFault;
}

std::optional<CodeGroupAtFront> ReadCodeGroup(std::string_view text) {
  if (text.empty() || text.front() != '[') {
    return std::nullopt;
  }
  CodeGroupState state = CodeGroupState::kOpened;
  std::uint8_t high = 0;
  CodeGroupAtFront group{0, 0, 0, 0};
  for (std::size_t at = 1; at < text.size(); ++at) {
    std::uint8_t byte = 0;
    switch (AdvanceCodeGroup(state, high, text[at], byte)) {
      case CodeGroupStep::kGoesOn:
        break;
      case CodeGroupStep::kByteRead:
        if (group.byteCount == 0) {
          group.first = byte;
        } else if (group.byteCount == 1) {
          group.second = byte;
        }
        // Bytes after the second are counted but not kept, so a caller can still tell that the
        // group is longer.
        ++group.byteCount;
        break;
      case CodeGroupStep::kClosed:
        // `at` is the index of the "]": 3 in "[50]", so the length is 4. Text behind it is not
        // looked at.
        group.length = at + 1;
        return group;
      case CodeGroupStep::kFault:
        return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace gametext
