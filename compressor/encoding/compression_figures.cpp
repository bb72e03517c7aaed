// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/encoding/compression_figures.h"

#include <cassert>
#include <cmath>

#include "compressor/encoding/number_text.h"

namespace compressor {

// Works out the share and the number of bytes saved from plain counts, and words the figures for
// display. RatioPercent divides by the character count, so an empty text must be kept away from it
// and from ComputeFigures, which passes its count on unchecked. The floor is taken of the share
// used, so a fraction raises the result: 1 byte from 3 characters is 33.3, floored to 33, and
// gives 67.
std::int64_t RatioPercent(std::size_t byteCount, std::size_t characterCount) {
  assert(characterCount > 0);
  const double share = static_cast<double>(byteCount) / static_cast<double>(characterCount);
  const double percent = share * 100.0;
  return static_cast<std::int64_t>(100.0 - std::floor(percent));
}

CompressionFigures ComputeFigures(std::size_t byteCount, std::size_t characterCount,
                                  std::size_t uncompressedCount) {
  // Both sizes become signed before the subtraction, so 5 bytes for an input shown as 3 gives -2
  // instead of wrapping around.
  return {static_cast<std::int64_t>(byteCount), RatioPercent(byteCount, characterCount),
          static_cast<std::int64_t>(uncompressedCount) - static_cast<std::int64_t>(byteCount)};
}

std::string CompressedBytesCaption(std::int64_t byteCount) {
  return NumberText(byteCount) + " bytes";
}

std::string RatioCaption(std::int64_t ratio) {
  return "Ratio: " + NumberText(ratio) + "%";
}

std::string SpaceSavedCaption(std::int64_t saved) {
  return "Space Saved: " + NumberText(saved) + " bytes";
}

}  // namespace compressor
