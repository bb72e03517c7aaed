// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "gametext/compression_table.h"

namespace testsupport {

// One thing a string compiles to: a byte, or an expression, which only the
// compiler could turn into bytes and is kept as written ("{name(1)}"). A
// character of a dictionary entry that has no byte is kept as a character.
struct CompiledPiece {
  enum class Kind { kByte, kExpression, kEntryCharacterWithoutByte };
  Kind kind;
  unsigned value;  // the byte, or the character
  std::string expression;

  friend bool operator==(const CompiledPiece&, const CompiledPiece&) = default;
};

CompiledPiece CompiledByte(unsigned value);
CompiledPiece CompiledExpression(std::string written);

// How a test failure shows a piece: "5A", "{name(1)}", "'&'".
void PrintTo(const CompiledPiece& piece, std::ostream* out);

using CompiledString = std::vector<CompiledPiece>;

// The strings of a CCScript module compiled one by one, straight from the
// language's rules and independently of the product's reader: every string,
// whatever it is for. With `entries`, a raw group that holds exactly one
// dictionary code and nothing else gives the entry's bytes instead. Nothing
// when a string, comment or expression is not closed.
std::optional<std::vector<CompiledString>> CompileCcsStrings(
    std::string_view module, const gametext::CompressionTable* entries = nullptr);

// The same strings as written, each from its opening quote to behind its
// closing one.
std::optional<std::vector<std::string_view>> WrittenCcsStrings(std::string_view module);

}  // namespace testsupport
