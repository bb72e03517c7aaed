// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gametext/compression_table.h"

namespace fuzzing {

// A CCScript fuzzer's input:
//   1 byte   bit 0: the fewest bytes instead of greedy; bit 1: the built-in
//            dictionary instead of the one that follows
//   1 byte   how many bytes the dictionary takes
//   the dictionary: entries 1, 2, 3... separated by 0x00; 0xFF a byte without
//            a character, any other byte folded onto " ab.A'#/"
//   the module, as it is
// The folded characters make entries match the text of a module that the
// fuzzer writes; "#" matches a module's "*", and "/" can never match.
struct CcsModuleInput {
  bool shortest = false;
  bool builtIn = false;
  gametext::CompressionTable table;
  std::string_view module;
};

// `module` points into `data`.
CcsModuleInput ReadCcsModuleInput(const std::uint8_t* data, std::size_t size);

// `entries` (from entry 1 on) hold only the folded characters.
std::vector<std::uint8_t> CcsModuleInputBytes(bool shortest, bool builtIn,
                                              const std::vector<std::string>& entries,
                                              std::string_view module);

}  // namespace fuzzing
