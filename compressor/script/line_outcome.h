// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <variant>

#include "compressor/encoding/round_trip_check.h"
#include "gametext/game_text.h"

namespace compressor {

// Why a script line's control codes could not be read: a "[" that does not
// open a group of two-digit hexadecimal bytes separated by single blanks, or
// a group that is still open when the line ends.
enum class CodeGroupFaultKind { kNotAGroup, kUnclosed };

struct CodeGroupFault {
  CodeGroupFaultKind kind;
  std::size_t position;  // 1-based, in characters of the line: where its "[" stands

  friend bool operator==(const CodeGroupFault&, const CodeGroupFault&) = default;
};

// The size of an accepted line: the characters of its text and the bytes of
// its groups, both as bytes of the encoding and as what it stood for.
struct LineSize {
  std::size_t byteCount;       // of the codes, the groups' bytes among them
  std::size_t characterCount;  // of the text, with each group's bytes counted as characters
  std::size_t groupByteCount;

  friend bool operator==(const LineSize&, const LineSize&) = default;
};

// How one line of a script ends: its size, or its first fault, placed in the
// line as a whole.
using LineOutcome =
    std::variant<LineSize, gametext::UnencodableCharacter, RoundTripMismatch, CodeGroupFault>;

}  // namespace compressor
