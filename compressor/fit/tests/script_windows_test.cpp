// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/fit/script_windows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "compressor/fit/checkpoint.h"
#include "compressor/fit/fit_workers.h"
#include "compressor/tests/support/random_text.h"

namespace compressor {
namespace {

using ::testsupport::RandomText;

// Sizes around the pieces the windows are sorted in: one piece, one merge
// pass (its result copied back), and two passes over pieces of unequal size.
class WindowsInPieces : public testing::TestWithParam<std::size_t> {};

TEST_P(WindowsInPieces, AreInTheOrderOfOneSortOfTheirTexts) {
  // Seeded from the size, so a failing case draws the same runs when it is run again.
  std::mt19937 random(static_cast<std::uint32_t>(GetParam()));
  std::vector<std::string> runs;
  std::uniform_int_distribution<std::size_t> length(0, 300);
  // A small alphabet, so that long shared beginnings are common, and one run
  // repeating a character, whose windows differ only by position.
  runs.push_back(std::string(40, 'a'));
  // The extra 1 for each run keeps the loop moving when a drawn length is 0.
  for (std::size_t total = 0; total < GetParam();) {
    runs.push_back(RandomText(random, "ab ", length(random)));
    total += runs.back().size() + 1;
  }
  std::size_t checkpoints = 0;
  const ScriptWindows windows(runs, [&] { ++checkpoints; });

  const std::string_view text = windows.Text();
  std::vector<std::uint32_t> expected;
  // The strict bound keeps every window at its full length: with a window of 4 and a text of 10,
  // positions 0 to 5 count, and substr below never cuts one short.
  for (std::uint32_t at = 0; at + ScriptWindows::kWindow < text.size(); ++at) {
    // A window may run across a zero byte but never starts on one.
    if (text[at] != '\0') {
      expected.push_back(at);
    }
  }
  std::sort(expected.begin(), expected.end(), [&](std::uint32_t a, std::uint32_t b) {
    const int order =
        text.substr(a, ScriptWindows::kWindow).compare(text.substr(b, ScriptWindows::kWindow));
    // Equal windows fall back to their position. Without that, std::sort, which is not stable,
    // could leave them in any order and the comparison with Order() would have no single answer.
    return order != 0 ? order < 0 : a < b;
  });
  ASSERT_EQ(windows.Order(), expected);
  for (std::size_t rank = 0; rank < expected.size(); ++rank) {
    ASSERT_EQ(windows.RankOf(expected[rank]), rank);
    if (rank > 0) {
      // The smaller reach caps the count: with reaches 5 and 9 and seven equal characters, the
      // expected value is 5.
      const std::size_t reach =
          std::min(windows.Reach(expected[rank]), windows.Reach(expected[rank - 1]));
      std::size_t shared = 0;
      while (shared < reach && text[expected[rank] + shared] == text[expected[rank - 1] + shared]) {
        ++shared;
      }
      ASSERT_EQ(windows.SharedWithPrevious(rank), shared) << rank;
    }
  }
  // The division rounds down: a text of two and a half pieces needs at least 6 calls, one shorter
  // than a piece needs none.
  EXPECT_GE(checkpoints, 3 * (text.size() / kCheckpointPiece));
}

// The pieces sorted in any order, or on threads, give the windows of one
// thread's sort.
TEST_P(WindowsInPieces, AreTheSameHoweverTheirPiecesAreSorted) {
  std::mt19937 random(static_cast<std::uint32_t>(GetParam()) + 1);
  std::vector<std::string> runs;
  std::uniform_int_distribution<std::size_t> length(0, 200);
  for (std::size_t total = 0; total < GetParam();) {
    runs.push_back(RandomText(random, "ab c", length(random)));
    total += runs.back().size() + 1;
  }
  const ScriptWindows alone(runs);
  FitWorkers workers(3);
  std::size_t checkpoints = 0;
  const struct {
    const char* name;
    ScriptWindows::PieceRunner runner;
  } cases[] = {
      {"last piece first",
       [](std::size_t pieces, const std::function<void(std::size_t)>& work) {
         // The test reads the count before lowering it, so 3 pieces run as 2, 1, 0, and 0 pieces
         // end the loop at once.
         for (std::size_t piece = pieces; piece-- > 0;) {
           work(piece);
         }
       }},
      {"on three threads",
       [&](std::size_t pieces, const std::function<void(std::size_t)>& work) {
         workers.ForEachPiece(
             pieces, [&work](std::size_t piece, std::size_t) { work(piece); },
             [&] { ++checkpoints; });
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The empty checkpoint leaves ForEachPiece's last callback as the only thing that raises the
    // count checked at the end.
    const ScriptWindows windows(runs, {}, c.runner);
    ASSERT_EQ(windows.Order(), alone.Order());
    for (std::size_t rank = 0; rank < alone.Order().size(); ++rank) {
      // Rank 0 is compared too, though it has no previous window: both objects must give the same
      // value there.
      ASSERT_EQ(windows.SharedWithPrevious(rank), alone.SharedWithPrevious(rank)) << rank;
    }
  }
  EXPECT_GE(checkpoints, 1u) << "the fit's thread asks between the pieces it sorts";
}

// Each value is a lower bound: the loops stop after the run that reaches it, so the counted total
// passes it by at most 300.
INSTANTIATE_TEST_SUITE_P(AroundThePieces, WindowsInPieces,
                         testing::Values(kCheckpointPiece / 2, kCheckpointPiece * 3 / 2,
                                         kCheckpointPiece * 3 + 1234));

}  // namespace
}  // namespace compressor
