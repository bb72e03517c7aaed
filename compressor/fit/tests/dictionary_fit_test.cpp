// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/fit/dictionary_fit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <iostream>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "compressor/dictionary/dictionary.h"
#include "compressor/encoding/encoder.h"
#include "compressor/tests/support/random_text.h"
#include "gametext/game_text.h"

namespace compressor {
namespace {

using ::testsupport::RandomText;

// The size as the encoders give it, each run on its own, without the
// optimiser's help.
std::uint64_t EncoderSize(const std::vector<std::string>& runs,
                          const gametext::CompressionTable& table, EncoderKind kind) {
  const Dictionary dictionary(table);
  std::uint64_t total = 0;
  for (const std::string& run : runs) {
    const auto encoder = MakeEncoder(kind, dictionary.Index());
    Settled settled;
    encoder->Feed(run, settled);
    encoder->Finish(settled);
    total += encoder->ByteCount();
  }
  return total;
}

// The size by the rules alone, for the few phrases of a tiny case: each run
// on its own, a phrase of two or more characters two bytes, any other
// character one; the fewest bytes, or the longest phrase at each position.
// Thousands of dictionaries are weighed, too many to build each one.
using Phrases = std::set<std::string, std::less<>>;

std::uint64_t RuleSize(const std::vector<std::string>& runs, const Phrases& phrases,
                       EncoderKind kind) {
  std::uint64_t total = 0;
  for (const std::string& run : runs) {
    const auto matches = [&](std::size_t at, std::size_t length) {
      return length >= 2 && at + length <= run.size() &&
             phrases.contains(std::string_view(run).substr(at, length));
    };
    if (kind == EncoderKind::kGreedy) {
      for (std::size_t at = 0; at < run.size();) {
        std::size_t length = 16;
        while (length > 1 && !matches(at, length)) {
          --length;
        }
        total += length > 1 ? 2 : 1;
        at += length;
      }
      continue;
    }
    std::vector<std::uint64_t> cost(run.size() + 1, UINT64_MAX);
    cost[0] = 0;
    for (std::size_t at = 0; at < run.size(); ++at) {
      cost[at + 1] = std::min(cost[at + 1], cost[at] + 1);
      for (std::size_t length = 2; length <= 16; ++length) {
        if (matches(at, length)) {
          cost[at + length] = std::min(cost[at + length], cost[at] + 2);
        }
      }
    }
    total += cost[run.size()];
  }
  return total;
}

Phrases PhrasesOf(const gametext::CompressionTable& table) {
  Phrases phrases;
  for (std::size_t index = 1; index < table.size(); ++index) {
    if (!table[index].empty() && !table.holdsUnreadableByte[index]) {
      phrases.insert(table[index]);
    }
  }
  return phrases;
}

// Every choice of text for every slot: a substring of the script of the
// slot's size, or the text it holds. Any other text never matches, as the
// one it holds does not.
std::uint64_t BruteForceOptimum(const FitRequest& request) {
  std::vector<std::vector<std::string>> choices;
  for (const FitSlot& slot : request.freeSlots) {
    std::set<std::string> texts{request.table[slot.index]};
    for (const std::string& run : request.runs) {
      for (std::size_t at = 0; at + slot.size <= run.size(); ++at) {
        texts.insert(run.substr(at, slot.size));
      }
    }
    choices.emplace_back(texts.begin(), texts.end());
  }
  std::uint64_t best = UINT64_MAX;
  std::vector<std::size_t> pick(choices.size(), 0);
  gametext::CompressionTable table = request.table;
  for (;;) {
    for (std::size_t k = 0; k < pick.size(); ++k) {
      table[request.freeSlots[k].index] = choices[k][pick[k]];
    }
    best = std::min(best, RuleSize(request.runs, PhrasesOf(table), request.encoding));
    std::size_t k = 0;
    while (k < pick.size() && ++pick[k] == choices[k].size()) {
      pick[k++] = 0;
    }
    if (k == pick.size()) {
      return best;
    }
  }
}

// A table whose free slots hold texts that never occur in the scripts made
// here, and a kept entry that does.
FitRequest TinyRequest(std::mt19937& random, const std::vector<std::size_t>& sizes,
                       std::size_t textLength, EncoderKind encoding) {
  FitRequest request;
  request.encoding = encoding;
  std::uniform_int_distribution<std::size_t> runs(1, 3);
  const std::size_t count = runs(random);
  for (std::size_t k = 0; k < count; ++k) {
    request.runs.push_back(RandomText(random, "ab ", textLength / count));
  }
  request.table[3] = "ba";
  for (std::size_t k = 0; k < sizes.size(); ++k) {
    const std::size_t index = 10 + k;
    request.table[index] = std::string(sizes[k], static_cast<char>('Q' + k));
    request.freeSlots.push_back({index, sizes[k]});
  }
  return request;
}

struct TinyCase {
  std::vector<std::size_t> sizes;
  std::size_t textLength;
  int count;
  EncoderKind encoding;
  // In how many cases the search reaches the optimum with the fixed seed: a
  // change to the search that reaches it less often fails.
  int leastReached;
};

class AgainstBruteForce : public testing::TestWithParam<TinyCase> {};

TEST_P(AgainstBruteForce, ReachesTheOptimumAsOftenAsBeforeAndNeverEndsLarger) {
  const TinyCase& tiny = GetParam();
  std::mt19937 random(1234);
  int reached = 0;
  for (int k = 0; k < tiny.count; ++k) {
    const FitRequest request = TinyRequest(random, tiny.sizes, tiny.textLength, tiny.encoding);
    const FitResult result = FitDictionary(request);
    const std::uint64_t fitted =
        tiny.encoding == EncoderKind::kGreedy ? result.after.greedy : result.after.shortest;
    const std::uint64_t optimum = BruteForceOptimum(request);
    // Below the optimum, the brute force would have missed a table.
    ASSERT_GE(fitted, optimum);
    const std::uint64_t before = EncoderSize(request.runs, request.table, tiny.encoding);
    ASSERT_LE(fitted, before) << "case " << k;
    ASSERT_EQ(fitted, EncoderSize(request.runs, result.table, tiny.encoding));
    // The rules the brute force goes by are the encoder's.
    ASSERT_EQ(fitted, RuleSize(request.runs, PhrasesOf(result.table), tiny.encoding));
    reached += fitted == optimum ? 1 : 0;
  }
  std::cout << "optimum reached in " << reached << " of " << tiny.count << " cases\n";
  RecordProperty("optimum_reached", reached);
  EXPECT_GE(reached, tiny.leastReached);
}

INSTANTIATE_TEST_SUITE_P(TinyScripts, AgainstBruteForce,
                         testing::Values(TinyCase{{3, 3}, 36, 40, EncoderKind::kShortest, 38},
                                         TinyCase{{3, 4}, 36, 40, EncoderKind::kShortest, 38},
                                         TinyCase{{3, 4, 5}, 20, 15, EncoderKind::kShortest, 14},
                                         TinyCase{{3, 4}, 36, 30, EncoderKind::kGreedy, 28}));

// Words, so that the random scripts have phrases worth fitting.
std::vector<std::string> RandomScript(std::mt19937& random, std::size_t lines) {
  static const std::vector<std::string> words = {"the", "and", "of",   "to",   "you",  "it",
                                                 "is",  "I'm", "Ness", "PSI!", "what", "a",
                                                 "go",  "#1",  "\\o/", "100$", "well,"};
  std::uniform_int_distribution<std::size_t> word(0, words.size() - 1);
  std::uniform_int_distribution<std::size_t> length(1, 14);
  std::vector<std::string> script;
  for (std::size_t line = 0; line < lines; ++line) {
    std::string text;
    for (std::size_t k = length(random); k > 0; --k) {
      text += words[word(random)];
      text += k == 1 ? "." : " ";
    }
    script.push_back(text);
  }
  return script;
}

TEST(FitDictionary, ChangesOnlyFreeSlotsToTextsThatFitThemAndReportsTheEncodersSizes) {
  std::mt19937 random(99);
  for (int round = 0; round < 6; ++round) {
    FitRequest request;
    request.runs = RandomScript(random, 30);
    request.encoding = round % 3 == 2 ? EncoderKind::kGreedy : EncoderKind::kShortest;
    std::uniform_int_distribution<std::size_t> size(3, 16);
    for (std::size_t index = 1; index < 120; ++index) {
      request.table[index] = RandomText(random, "abcdefghij ", size(random));
      if (index % 7 == 0) {
        request.table.holdsUnreadableByte[index] = true;
      } else if (index % 2 == 0) {
        request.freeSlots.push_back({index, request.table[index].size()});
      }
    }
    request.table[5] = "the ";  // kept, so no slot should repeat it
    const FitResult result = FitDictionary(request);

    std::set<std::size_t> free;
    for (const FitSlot& slot : request.freeSlots) {
      free.insert(slot.index);
      const std::string& text = result.table[slot.index];
      EXPECT_EQ(text.size(), slot.size) << slot.index;
      EXPECT_TRUE(std::holds_alternative<gametext::GameText>(gametext::EncodeGameText(text)))
          << text;
      EXPECT_FALSE(result.table.holdsUnreadableByte[slot.index]);
      if (text != request.table[slot.index]) {
        EXPECT_NE(text, "the ");
      }
    }
    for (std::size_t index = 0; index < request.table.size(); ++index) {
      if (!free.contains(index)) {
        EXPECT_EQ(result.table[index], request.table[index]) << index;
        EXPECT_EQ(result.table.holdsUnreadableByte[index],
                  request.table.holdsUnreadableByte[index]);
      }
    }
    const ScriptSizes before{EncoderSize(request.runs, request.table, EncoderKind::kShortest),
                             EncoderSize(request.runs, request.table, EncoderKind::kGreedy)};
    const ScriptSizes after{EncoderSize(request.runs, result.table, EncoderKind::kShortest),
                            EncoderSize(request.runs, result.table, EncoderKind::kGreedy)};
    EXPECT_EQ(result.before, before);
    EXPECT_EQ(result.after, after);
    if (request.encoding == EncoderKind::kGreedy) {
      EXPECT_LE(after.greedy, before.greedy);
    } else {
      EXPECT_LT(after.shortest, before.shortest);
    }
  }
}

// A script and slots of every size, on which a fit goes through every stage.
FitRequest EveryStageRequest(std::size_t lines, EncoderKind encoding) {
  std::mt19937 random(7);
  FitRequest request;
  request.runs = RandomScript(random, lines);
  request.encoding = encoding;
  for (std::size_t index = 1; index < 60; ++index) {
    request.table[index] = std::string(3 + index % 14, 'z');
    request.freeSlots.push_back({index, request.table[index].size()});
  }
  return request;
}

TEST(FitDictionary, GivesTheSameTableEveryTime) {
  const FitRequest request = EveryStageRequest(200, EncoderKind::kShortest);
  std::vector<FitProgress::Stage> stages;
  const FitResult first = FitDictionary(
      request, [&](const FitProgress& progress) { stages.push_back(progress.stage); });
  const FitResult second = FitDictionary(request);
  EXPECT_EQ(first.table, second.table);
  EXPECT_EQ(first.after, second.after);
  ASSERT_FALSE(stages.empty());
  EXPECT_EQ(stages.back(), FitProgress::Stage::kMeasuring);
}

struct CancelCase {
  std::string name;
  // The stage whose first report cancels the fit; none: cancelled before it
  // starts.
  std::optional<FitProgress::Stage> stage;
  EncoderKind encoding;
};

class CancelledFit : public testing::TestWithParam<CancelCase> {};

TEST_P(CancelledFit, StopsAtTheNextCheckAndReportsNothingMore) {
  const CancelCase& cancel = GetParam();
  const FitRequest request = EveryStageRequest(200, cancel.encoding);
  bool cancelled = !cancel.stage;
  int asksOnceCancelled = 0;
  int reportsOnceCancelled = 0;
  const auto outcome = FitDictionaryUnlessCancelled(
      request,
      [&] {
        asksOnceCancelled += cancelled ? 1 : 0;
        return cancelled;
      },
      [&](const FitProgress& progress) {
        reportsOnceCancelled += cancelled ? 1 : 0;
        cancelled = cancelled || progress.stage == cancel.stage;
      });
  ASSERT_TRUE(cancelled) << "the stage was never reached";
  EXPECT_TRUE(std::holds_alternative<FitCancelled>(outcome));
  EXPECT_EQ(asksOnceCancelled, 1);
  EXPECT_EQ(reportsOnceCancelled, 0);
}

INSTANTIATE_TEST_SUITE_P(
    EveryStage, CancelledFit,
    testing::Values(
        CancelCase{"BeforeItStarts", std::nullopt, EncoderKind::kShortest},
        CancelCase{"Indexing", FitProgress::Stage::kIndexing, EncoderKind::kShortest},
        CancelCase{"Pruning", FitProgress::Stage::kPruning, EncoderKind::kShortest},
        CancelCase{"Swapping", FitProgress::Stage::kSwapping, EncoderKind::kShortest},
        CancelCase{"SwappingGreedy", FitProgress::Stage::kSwapping, EncoderKind::kGreedy},
        CancelCase{"Measuring", FitProgress::Stage::kMeasuring, EncoderKind::kShortest}),
    [](const testing::TestParamInfo<CancelCase>& param) { return param.param.name; });

// The checks come after every report and between pieces of the stages'
// work; a cancel met at any of them, from the first to the last, ends the fit.
// On one thread they come at the same points every time; with more, the fit's
// thread takes a share of the pieces that depends on timing, and so does the
// number of its checks.
TEST(FitDictionaryUnlessCancelled, StopsAtWhicheverCheckTheCancelMeetsAndIsOtherwiseTheSameFit) {
  for (const EncoderKind encoding : {EncoderKind::kShortest, EncoderKind::kGreedy}) {
    FitRequest request = EveryStageRequest(300, encoding);
    request.threads = 1;
    std::size_t checks = 0;
    const auto whole = FitDictionaryUnlessCancelled(request, [&] {
      ++checks;
      return false;
    });
    const FitResult plain = FitDictionary(request);
    ASSERT_TRUE(std::holds_alternative<FitResult>(whole));
    EXPECT_EQ(std::get<FitResult>(whole).table, plain.table);
    EXPECT_EQ(std::get<FitResult>(whole).before, plain.before);
    EXPECT_EQ(std::get<FitResult>(whole).after, plain.after);
    // The last check comes in the final measuring: a cancel there still
    // gives no table.
    for (const std::size_t cancelAt : {std::size_t{1}, std::size_t{2}, std::size_t{3}, checks / 5,
                                       checks / 2, checks - checks / 5, checks - 1, checks}) {
      std::size_t asked = 0;
      const auto outcome =
          FitDictionaryUnlessCancelled(request, [&] { return ++asked == cancelAt; });
      EXPECT_TRUE(std::holds_alternative<FitCancelled>(outcome)) << cancelAt << " of " << checks;
      EXPECT_EQ(asked, cancelAt);
    }
  }
}

TEST(FitDictionary, KeepsTheSlotsWhenNothingPays) {
  FitRequest request;
  request.runs = {"ab"};
  request.table[4] = "xyz";
  request.freeSlots.push_back({4, 3});
  const FitResult result = FitDictionary(request);
  EXPECT_EQ(result.table, request.table);
  EXPECT_EQ(result.after, result.before);
}

}  // namespace
}  // namespace compressor
