// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "gametext/code_notation.h"

namespace compressor {

// Counts how often each dictionary entry is used in a script, line by line:
// a line's uses count only once the line is accepted, so a refused line
// leaves no trace. A control-code group that names an entry ("[15 0C]"
// written by hand) counts like a code the encoder chose, since the game
// reads the same two bytes.
class EntryUseCounter {
 public:
  // An entry the encoder chose for the line's text, or that a group of the
  // line names.
  void Use(std::size_t entry);
  void Use(std::span<const std::uint16_t> entries) {
    for (const std::uint16_t entry : entries) {
      Use(entry);
    }
  }

  void AcceptLine();
  void DropLine();

  const std::array<std::uint64_t, gametext::kCompressionTableSize>& Uses() const { return uses_; }

 private:
  std::array<std::uint64_t, gametext::kCompressionTableSize> uses_{};
  std::array<std::uint64_t, gametext::kCompressionTableSize> lineUses_{};
  std::vector<std::size_t> touched_;  // the entries `lineUses_` holds, so a line costs its codes
};

}  // namespace compressor
