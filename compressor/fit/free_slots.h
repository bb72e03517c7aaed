// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <set>
#include <vector>

#include "compressor/fit/dictionary_fit.h"
#include "gametext/compression_table.h"

namespace compressor {

// A phrase in fewer bytes saves nothing over spelling it out; one in more is
// longer than any phrase the encoders match.
inline constexpr std::size_t kSmallestSlot = 3;
inline constexpr std::size_t kLargestSlot = 16;

// The entries of an image's dictionary that a fit may give new texts, in
// entry order, each with its size in the image: every entry but entry 0 whose
// size in `sizes` is known and from kSmallestSlot to kLargestSlot, that holds
// no byte without a character (its text would not be what it replaces) and
// that `kept` does not name.
std::vector<FitSlot> FreeSlots(const gametext::CompressionTable& table,
                               const gametext::EntrySizes& sizes,
                               const std::set<std::size_t>& kept);

}  // namespace compressor
