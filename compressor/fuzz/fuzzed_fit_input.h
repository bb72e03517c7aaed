// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "gametext/compression_table.h"

namespace fuzzing {

// A fit fuzzer's input:
//   1 byte   bit 0: fit for the greedy encoding instead of the fewest bytes
//   1 byte   the script's length, taken modulo kLongestFitScript + 1
//   script   folded onto " abeth." and a cut between runs
//   the dictionary: entries 0, 1, 2... separated by 0x00, as a ROM holds them;
//            0xFF a byte without a character, 0xFE keeps the entry, any other
//            byte folded onto the script's characters and "A", which it never
//            holds
// The fit searches many tables for each script, so scripts stay short and
// dictionaries hold at most kMostFitEntries entries; a few characters make
// phrases repeat and slots compete.
struct FitInput {
  bool greedy = false;
  std::vector<std::string> runs;
  gametext::CompressionTable table;
  gametext::EntrySizes sizes;  // each entry's bytes, as an image would hold them
  std::set<std::size_t> kept;
};

inline constexpr std::size_t kLongestFitScript = 48;
inline constexpr std::size_t kMostFitEntries = 40;

FitInput ReadFitInput(const std::uint8_t* data, std::size_t size);

std::vector<std::uint8_t> FitInputBytes(bool greedy, const std::string& script,
                                        const std::vector<std::string>& entries);

}  // namespace fuzzing
