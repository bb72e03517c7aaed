// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/fit/free_slots.h"

namespace compressor {

// Walks the dictionary once in index order, so the slots come out sorted by entry and without
// repeats; the size is optional and is tested for presence first, since the two bounds read
// through it.
std::vector<FitSlot> FreeSlots(const gametext::CompressionTable& table,
                               const gametext::EntrySizes& sizes,
                               const std::set<std::size_t>& kept) {
  std::vector<FitSlot> slots;
  // Entry 0 holds no phrase: no code ever names it.
  for (std::size_t index = 1; index < gametext::kCompressionTableSize; ++index) {
    const auto& size = sizes[index];
    if (size && *size >= kSmallestSlot && *size <= kLargestSlot &&
        !table.holdsUnreadableByte[index] && !kept.contains(index)) {
      slots.push_back({index, *size});
    }
  }
  return slots;
}

}  // namespace compressor
