// SPDX-License-Identifier: GPL-3.0-or-later
// The longer search: never a larger script than the fit's own proposal, the
// same proposal for any number of threads, the slots' lengths and the kept
// entries as the fit keeps them, and a cancel anywhere in it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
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

// Dialogue from a few patterns filled with names, places and numbers, as a
// game's script repeats itself, cut where control codes stood.
std::vector<std::string> Dialogue(std::mt19937& random) {
  static const std::vector<std::string> names = {"Tomas", "Lira", "Old Pell", "the mayor", "Kip"};
  static const std::vector<std::string> places = {"Fernhollow", "the old mill", "Cobble Street",
                                                  "the cave", "Port Aven"};
  static const std::vector<std::string> patterns = {
      "@Have you seen # in %? I think they went there.",
      "@# said that % is dangerous at night.",
      "@The road to % is closed. Come back later.",
      "@I heard a strange noise coming from %.",
      "@# is waiting for you in %.",
      "@Thank you for helping #! Take this."};
  std::uniform_int_distribution<std::size_t> pattern(0, patterns.size() - 1);
  std::uniform_int_distribution<std::size_t> name(0, names.size() - 1);
  std::uniform_int_distribution<std::size_t> place(0, places.size() - 1);
  std::vector<std::string> runs;
  for (int line = 0; line < 900; ++line) {
    std::string text;
    for (const char c : patterns[pattern(random)]) {
      text += c == '#' ? names[name(random)] : c == '%' ? places[place(random)] : std::string(1, c);
    }
    // A code after the first words cuts the line in two.
    const std::size_t cut = text.find(' ', 8);
    runs.push_back(text.substr(0, cut));
    runs.push_back(cut == std::string::npos ? std::string() : text.substr(cut));
  }
  return runs;
}

// Short pieces of dialogue as CCScript modules' strings give them.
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
  for (int k = 0; k < 2500; ++k) {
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

// Slots of every size, and kept entries that take part.
FitRequest RequestFor(const Shape& shape) {
  std::mt19937 random(41);
  FitRequest request;
  request.runs = shape.runs(random);
  request.encoding = shape.encoding;
  for (std::size_t index = 1; index < 120; ++index) {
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

Outcome FitWith(FitRequest request, bool thorough, std::size_t threads) {
  request.thorough = thorough;
  request.threads = threads;
  Outcome outcome;
  outcome.result = FitDictionary(request, [&](const FitProgress& progress) {
    outcome.progress.emplace_back(progress.stage, progress.round, progress.bytes);
  });
  return outcome;
}

std::uint64_t Fitted(const FitRequest& request, const ScriptSizes& sizes) {
  return request.encoding == EncoderKind::kGreedy ? sizes.greedy : sizes.shortest;
}

class ThoroughFit : public testing::TestWithParam<Shape> {};

TEST_P(ThoroughFit, IsNeverLargerThanTheFitAndTheSameOnOneAndThreeThreads) {
  const FitRequest request = RequestFor(GetParam());
  const Outcome quick = FitWith(request, false, 1);
  const Outcome one = FitWith(request, true, 1);
  EXPECT_LE(Fitted(request, one.result.after), Fitted(request, quick.result.after));
  EXPECT_EQ(one.result.before, quick.result.before);
  EXPECT_EQ(one.result.after,
            (ScriptSizes{EncodedRunsSize(request.runs, one.result.table, EncoderKind::kShortest),
                         EncodedRunsSize(request.runs, one.result.table, EncoderKind::kGreedy)}));
  std::vector<bool> free(request.table.size(), false);
  for (const FitSlot& slot : request.freeSlots) {
    free[slot.index] = true;
    EXPECT_EQ(one.result.table[slot.index].size(), slot.size) << slot.index;
  }
  for (std::size_t index = 0; index < request.table.size(); ++index) {
    if (!free[index]) {
      EXPECT_EQ(one.result.table[index], request.table[index]) << "kept entry " << index;
    }
  }

  const Outcome three = FitWith(request, true, 3);
  EXPECT_EQ(three.result.table, one.result.table);
  EXPECT_EQ(three.result.after, one.result.after);
  EXPECT_EQ(three.progress, one.progress);
  // The same request, the same search.
  EXPECT_EQ(FitWith(request, true, 1).result.table, one.result.table);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, ThoroughFit,
    testing::Values(Shape{"Dialogue", Dialogue, EncoderKind::kShortest},
                    Shape{"DialogueGreedy", Dialogue, EncoderKind::kGreedy},
                    Shape{"CcscriptStrings", CcscriptStrings, EncoderKind::kShortest}),
    [](const testing::TestParamInfo<Shape>& param) { return param.param.name; });

TEST(ThoroughFit, FindsASmallerScriptThanTheFit) {
  const FitRequest request = RequestFor({"Dialogue", Dialogue, EncoderKind::kShortest});
  EXPECT_LT(FitWith(request, true, 0).result.after.shortest,
            FitWith(request, false, 0).result.after.shortest);
}

// A window asks for the longer search with the proposal it shows as the
// image's table (and its kept entries out of the free slots): what comes
// back is never larger than what it shows.
TEST(ThoroughFit, FromAShownProposalGivesNoLargerOne) {
  FitRequest request = RequestFor({"DialogueGreedy", Dialogue, EncoderKind::kGreedy});
  const FitResult shown = FitWith(request, false, 0).result;
  request.table = shown.table;
  const std::vector<FitSlot> kept(request.freeSlots.begin(), request.freeSlots.begin() + 10);
  request.freeSlots.erase(request.freeSlots.begin(), request.freeSlots.begin() + 10);
  const FitResult longer = FitWith(request, true, 0).result;
  EXPECT_EQ(longer.before, shown.after);
  EXPECT_LE(longer.after.greedy, shown.after.greedy);
  for (const FitSlot& slot : kept) {
    EXPECT_EQ(longer.table[slot.index], shown.table[slot.index]) << "kept entry " << slot.index;
  }
}

// On one thread the checks come in a fixed order: a cancel at any check of
// the longer search, the last included, ends it as it ends the fit. On
// three, where the checks depend on which thread takes which piece, a cancel
// at the reports of the longer search (the same on any number of threads)
// leaves no helper running.
TEST(ThoroughFit, StopsAtACancelAnywhereInTheLongerSearch) {
  FitRequest request = RequestFor({"CcscriptStrings", CcscriptStrings, EncoderKind::kShortest});
  request.threads = 1;
  struct Counts {
    std::size_t checks = 0;
    std::size_t reports = 0;
  };
  const auto countsOf = [&request] {
    Counts counts;
    const auto outcome = FitDictionaryUnlessCancelled(
        request,
        [&] {
          ++counts.checks;
          return false;
        },
        [&](const FitProgress&) { ++counts.reports; });
    EXPECT_TRUE(std::holds_alternative<FitResult>(outcome));
    return counts;
  };
  const Counts quick = countsOf();
  request.thorough = true;
  const Counts thorough = countsOf();
  ASSERT_GT(thorough.reports, quick.reports + 10);
  for (const std::size_t cancelAt : {quick.checks + 20, (quick.checks + thorough.checks) / 2,
                                     thorough.checks - 1, thorough.checks}) {
    std::size_t checks = 0;
    const auto outcome =
        FitDictionaryUnlessCancelled(request, [&] { return ++checks >= cancelAt; });
    EXPECT_TRUE(std::holds_alternative<FitCancelled>(outcome)) << "check " << cancelAt;
    EXPECT_EQ(checks, cancelAt) << "asked again after the cancel";
  }
  request.threads = 3;
  for (const std::size_t cancelAt :
       {quick.reports, (quick.reports + thorough.reports) / 2, thorough.reports - 2}) {
    std::size_t reports = 0;
    std::size_t mostRunning = 0;
    const auto outcome = FitDictionaryUnlessCancelled(
        request,
        [&] {
          mostRunning = std::max(mostRunning, RunningFitHelpers());
          return reports >= cancelAt;
        },
        [&](const FitProgress&) { ++reports; });
    EXPECT_TRUE(std::holds_alternative<FitCancelled>(outcome)) << "report " << cancelAt;
    EXPECT_EQ(mostRunning, 2u);
    EXPECT_EQ(RunningFitHelpers(), 0u);
  }
}

}  // namespace
}  // namespace compressor
