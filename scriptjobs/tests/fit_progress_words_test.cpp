// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptjobs/fit_progress_words.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace scriptjobs {
namespace {

using Stage = compressor::FitProgress::Stage;

// The size is the text's with the code bytes the summary adds; a size not
// known yet is not shown, code bytes or not.
TEST(FitProgressWords, GiveTheStageTheRoundAndTheSizeWithTheCodeBytes) {
  const struct {
    compressor::FitProgress progress;
    std::uint64_t codeBytes;
    std::string words;
  } cases[] = {
      {{Stage::kIndexing, 0, 0}, 37809, "reading the script's phrases"},
      {{Stage::kPruning, 2, 0}, 37809, "narrowing the candidates, round 2"},
      {{Stage::kSwapping, 5, 211009}, 37809, "swapping phrases, round 5, 248818 bytes"},
      {{Stage::kSwapping, 1, 10421}, 0, "swapping phrases, round 1, 10421 bytes"},
      {{Stage::kMeasuring, 1, 0}, 12, "measuring the proposal"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FitProgressWords(c.progress, c.codeBytes), c.words);
  }
}

}  // namespace
}  // namespace scriptjobs
