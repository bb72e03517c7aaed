// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/encoding/compression_figures.h"

#include <gtest/gtest.h>

#include "compressor/encoding/number_text.h"

namespace compressor {
namespace {

// Pins the number format and the arithmetic behind the captions, including negative results when
// the codes take more bytes than the text.
TEST(NumberText, ZeroAndPositiveGetALeadingBlank) {
  const struct {
    std::int64_t number;
    const char* text;
  } cases[] = {{32, " 32"}, {0, " 0"}, {-5, "-5"}, {100000, " 100000"}, {-40000, "-40000"}};
  for (const auto& c : cases) {
    EXPECT_EQ(NumberText(c.number), c.text);
  }
}

// Dividing first matters: 29 / 50 * 100 falls just under 58 and is cut to 57, giving 43, while
// multiplying first would give exactly 58 and so 42.
TEST(RatioPercent, FollowsTheDoublePrecisionOrderOfOperations) {
  const struct {
    std::size_t bytes;
    std::size_t characters;
    std::int64_t ratio;
  } cases[] = {
      {29, 50, 43},  // 29 / 50 * 100 is just under 58
      {2, 8, 75},   {2, 2, 0},   {1, 1, 0},   {6, 10, 40},
      {2, 3, 34},   {0, 5, 100}, {3, 2, -50}, {200000, 100000, -100},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RatioPercent(c.bytes, c.characters), c.ratio) << c.bytes << "/" << c.characters;
  }
}

TEST(ComputeFigures, SavingsAreTheShownInputSizeLessTheBytes) {
  const CompressionFigures figures = ComputeFigures(29, 50, 50);
  EXPECT_EQ(figures.byteCount, 29);
  EXPECT_EQ(figures.ratio, 43);
  EXPECT_EQ(figures.saved, 21);
  // Savings must stay signed: 2 - 3 gives -1 instead of wrapping.
  EXPECT_EQ(ComputeFigures(3, 2, 2).saved, -1);
}

}  // namespace
}  // namespace compressor
