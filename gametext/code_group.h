// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace gametext {

// The one grammar of a control-code group as the notation writes it: "[",
// two-digit hexadecimal bytes of either case separated by single blanks,
// "]". Every reader of code text goes by it: a script line's reader, which
// meets a group piece by piece, and whoever reads a code at the front of a
// text.
enum class CodeGroupState : std::uint8_t { kOutside, kOpened, kHighDigit, kByte, kBlank };
enum class CodeGroupStep : std::uint8_t { kGoesOn, kByteRead, kClosed, kFault };

// Where `character` takes a group that stands at `state` (with the high digit
// `high` of a byte begun); sets `byte` when it completes one. A group starts
// at kOpened, behind its "[".
CodeGroupStep AdvanceCodeGroup(CodeGroupState& state, std::uint8_t& high, char character,
                               std::uint8_t& byte);

// The well-formed group at the front of a text: its length as written
// ("[1c 02]" gives 7), how many bytes it holds and the first two of them.
struct CodeGroupAtFront {
  std::size_t length;
  std::size_t byteCount;
  std::uint8_t first;
  std::uint8_t second;  // 0 for a group of one byte
};

// Nothing when no well-formed group stands at the front of `text`.
std::optional<CodeGroupAtFront> ReadCodeGroup(std::string_view text);

}  // namespace gametext
