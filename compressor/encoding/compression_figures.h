// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace compressor {

struct CompressionFigures {
  std::int64_t byteCount;
  std::int64_t ratio;  // whole percent saved
  std::int64_t saved;  // bytes
};

// 100 - floor(byteCount / characterCount * 100), each step in double
// precision in that order: 29 bytes from 50 characters gives 43, not 42.
// `characterCount` is at least 1.
std::int64_t RatioPercent(std::size_t byteCount, std::size_t characterCount);

// `uncompressedCount` is what the user was shown as the input's size.
CompressionFigures ComputeFigures(std::size_t byteCount, std::size_t characterCount,
                                  std::size_t uncompressedCount);

// The captions of the three figure labels: " 2 bytes", "Ratio:  75%",
// "Space Saved:  6 bytes".
std::string CompressedBytesCaption(std::int64_t byteCount);
std::string RatioCaption(std::int64_t ratio);
std::string SpaceSavedCaption(std::int64_t saved);

}  // namespace compressor
