// SPDX-License-Identifier: GPL-3.0-or-later
// The fit shared between threads: the same proposal, the same sizes and the
// same progress, report for report, for every number of threads, and a
// cancel that leaves no thread behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include "compressor/fit/dictionary_fit.h"
#include "compressor/fit/fit_workers.h"
#include "compressor/tests/support/random_text.h"

namespace compressor {
namespace {

using ::testsupport::RandomText;

std::string Words(std::mt19937& random, std::size_t count) {
  static const std::vector<std::string> words = {"the",  "and",  "of",    "to",   "you",   "it",
                                                 "is",   "I'm",  "Tomas", "PSI!", "what",  "a",
                                                 "go",   "#1",   "\\o/",  "100$", "well,", "would",
                                                 "like", "save", "there", "door", "key",   "town"};
  std::uniform_int_distribution<std::size_t> word(0, words.size() - 1);
  std::string text;
  for (std::size_t k = 0; k < count; ++k) {
    text += words[word(random)];
    text += k + 1 == count ? "." : " ";
  }
  return text;
}

// Scripts of the shapes the fit meets, each long enough that its passes are
// cut into many pieces.
std::vector<std::string> ShortLines(std::mt19937& random) {
  std::uniform_int_distribution<std::size_t> length(1, 12);
  std::vector<std::string> runs;
  for (int line = 0; line < 1500; ++line) {
    runs.push_back("@" + Words(random, length(random)));
  }
  return runs;
}

std::vector<std::string> OneLongLine(std::mt19937& random) {
  return {Words(random, 9000)};
}

std::vector<std::string> ManyEqualLines(std::mt19937&) {
  return std::vector<std::string>(3000, "@Would you like to save your progress?");
}

// Lines cut where control codes stood: runs of a few characters to a few
// words, some empty, as between two codes in a row.
std::vector<std::string> CutByControlCodes(std::mt19937& random) {
  std::uniform_int_distribution<std::size_t> words(0, 6);
  std::vector<std::string> runs;
  for (int line = 0; line < 4000; ++line) {
    const std::size_t count = words(random);
    runs.push_back(count == 0 ? std::string() : Words(random, count));
  }
  return runs;
}

// The text strings of CCScript modules as the fit sees them: short pieces of
// dialogue cut at pauses, names and line breaks, with quotes and symbols.
std::vector<std::string> CcscriptStrings(std::mt19937& random) {
  static const std::vector<std::string> pieces = {"@Hello, ",
                                                  "! Did you come all this way?",
                                                  "@\"Take this,\" said ",
                                                  ".",
                                                  "@It's only 20 dollars a night.",
                                                  "@The door is locked.",
                                                  " got the ",
                                                  "!",
                                                  "@Where are you going, ",
                                                  "?",
                                                  "@(Sigh...) ",
                                                  "@Ha ha ha!"};
  std::uniform_int_distribution<std::size_t> piece(0, pieces.size() - 1);
  std::vector<std::string> runs;
  for (int k = 0; k < 5000; ++k) {
    runs.push_back(pieces[piece(random)] + (k % 3 == 0 ? RandomText(random, "abcde ", 5) : ""));
  }
  return runs;
}

struct Shape {
  const char* name;
  std::vector<std::string> (*runs)(std::mt19937&);
  EncoderKind encoding;
};

void PrintTo(const Shape& shape, std::ostream* out) {
  *out << shape.name;
}

// Slots of every size the fit fills, and kept entries that take part.
FitRequest RequestFor(const Shape& shape) {
  std::mt19937 random(41);
  FitRequest request;
  request.runs = shape.runs(random);
  request.encoding = shape.encoding;
  for (std::size_t index = 1; index < 200; ++index) {
    const std::size_t size = 3 + index % 14;
    request.table[index] = std::string(size, 'z');
    if (index % 9 == 0) {
      request.table[index] = RandomText(random, "the ", size);
    } else {
      request.freeSlots.push_back({index, size});
    }
  }
  return request;
}

struct Outcome {
  FitResult result;
  std::vector<std::tuple<FitProgress::Stage, std::size_t, std::uint64_t>> progress;
};

Outcome FitWith(FitRequest request, std::size_t threads) {
  request.threads = threads;
  Outcome outcome;
  outcome.result = FitDictionary(request, [&](const FitProgress& progress) {
    outcome.progress.emplace_back(progress.stage, progress.round, progress.bytes);
  });
  return outcome;
}

class EveryNumberOfThreads : public testing::TestWithParam<Shape> {};

TEST_P(EveryNumberOfThreads, GivesTheSameProposalSizesAndProgress) {
  const FitRequest request = RequestFor(GetParam());
  const Outcome one = FitWith(request, 1);
  ASSERT_NE(one.result.table, request.table) << "a fit that changes nothing shows little";
  for (const std::size_t threads : std::vector<std::size_t>{2, 3, 8}) {
    const Outcome many = FitWith(request, threads);
    EXPECT_EQ(many.result.table, one.result.table) << threads << " threads";
    EXPECT_EQ(many.result.before, one.result.before) << threads << " threads";
    EXPECT_EQ(many.result.after, one.result.after) << threads << " threads";
    EXPECT_EQ(many.progress, one.progress) << threads << " threads";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, EveryNumberOfThreads,
    testing::Values(Shape{"ShortLines", ShortLines, EncoderKind::kShortest},
                    Shape{"ShortLinesGreedy", ShortLines, EncoderKind::kGreedy},
                    Shape{"OneLongLine", OneLongLine, EncoderKind::kShortest},
                    Shape{"ManyEqualLines", ManyEqualLines, EncoderKind::kShortest},
                    Shape{"CutByControlCodes", CutByControlCodes, EncoderKind::kShortest},
                    Shape{"CcscriptStrings", CcscriptStrings, EncoderKind::kShortest},
                    Shape{"CcscriptStringsGreedy", CcscriptStrings, EncoderKind::kGreedy}),
    [](const testing::TestParamInfo<Shape>& param) { return param.param.name; });

// A cancel met in any stage, at its first check or deep in its passes while
// the other threads work, ends the fit with every thread joined; the
// threads are counted while the fit runs, so the count is seen to see them.
TEST(FitDictionaryUnlessCancelled, LeavesNoThreadRunningWhereverTheCancelComes) {
  const FitRequest request = [] {
    FitRequest shortLines = RequestFor({"ShortLines", ShortLines, EncoderKind::kShortest});
    shortLines.threads = 8;
    return shortLines;
  }();
  ASSERT_EQ(RunningFitHelpers(), 0u);
  using Stage = FitProgress::Stage;
  const struct {
    Stage stage;
    std::size_t checksAfter;  // its first report
  } cancels[] = {{Stage::kIndexing, 1}, {Stage::kIndexing, 3},   {Stage::kPruning, 1},
                 {Stage::kPruning, 3},  {Stage::kPruning, 40},   {Stage::kSwapping, 1},
                 {Stage::kSwapping, 3}, {Stage::kSwapping, 200}, {Stage::kMeasuring, 1},
                 {Stage::kMeasuring, 3}};
  for (const auto& cancel : cancels) {
    std::optional<std::size_t> checksInStage;
    std::size_t mostRunning = 0;
    const auto outcome = FitDictionaryUnlessCancelled(
        request,
        [&] {
          mostRunning = std::max(mostRunning, RunningFitHelpers());
          return checksInStage && ++*checksInStage == cancel.checksAfter;
        },
        [&](const FitProgress& progress) {
          if (progress.stage == cancel.stage && !checksInStage) {
            checksInStage = 0;
          }
        });
    EXPECT_TRUE(std::holds_alternative<FitCancelled>(outcome))
        << static_cast<int>(cancel.stage) << ", check " << cancel.checksAfter;
    EXPECT_EQ(mostRunning, 7u);
    EXPECT_EQ(RunningFitHelpers(), 0u)
        << static_cast<int>(cancel.stage) << ", check " << cancel.checksAfter;
  }
}

}  // namespace
}  // namespace compressor
