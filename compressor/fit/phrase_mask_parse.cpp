// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/fit/phrase_mask_parse.h"

#include "compressor/fit/checkpoint.h"

namespace compressor {

// Keeps a 16-bit set of phrase lengths for each position of the script, which the parses in the
// header read. MarkText looks up a text's range of ranks and Mark turns those ranks into
// positions, so only the places that hold the phrase are touched.
PhraseMaskParse::PhraseMaskParse(const ScriptWindows& windows,
                                 const std::function<void()>& checkpoint)
    : windows_(windows) {
  const std::size_t size = windows.Text().size();
  AssignInPieces(mask_, size, std::uint16_t{0}, checkpoint);
  AssignInPieces(forward_, size, std::uint32_t{0}, checkpoint);
  AssignInPieces(backward_, size, std::uint32_t{0}, checkpoint);
}

void PhraseMaskParse::Mark(std::uint32_t first, std::uint32_t last, std::size_t length, bool on) {
  // Length 2 is bit 0 and length 16 bit 14. A bit stands for a length, not an entry, so unmarking
  // clears it however often it was marked.
  const auto bit = static_cast<std::uint16_t>(1u << (length - kShortestPhrase));
  const auto& order = windows_.Order();
  for (std::uint32_t rank = first; rank < last; ++rank) {
    std::uint16_t& mask = mask_[order[rank]];
    mask = on ? static_cast<std::uint16_t>(mask | bit) : static_cast<std::uint16_t>(mask & ~bit);
  }
}

std::size_t PhraseMaskParse::MarkText(std::string_view text) {
  if (text.size() < kShortestPhrase || text.size() > kLongestPhrase) {
    return 0;
  }
  const auto [first, last] = windows_.RangeOf(text);
  Mark(first, last, text.size(), true);
  return last - first;
}

}  // namespace compressor
