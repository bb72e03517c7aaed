// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace fuzzing {

// The bytes an entry holds in an image, found by a walk of the fuzzers' own,
// apart from the one the editor makes, so that each holds the other to
// account.
struct EntryRun {
  std::size_t begin;
  std::size_t end;  // the entry's 0x00, or the file's end
};

// Where entry `index` lies in `image`, counting 0x00 bytes from the start of
// the dictionary.
EntryRun FindEntryRun(const std::vector<std::uint8_t>& image, std::size_t index);

}  // namespace fuzzing
