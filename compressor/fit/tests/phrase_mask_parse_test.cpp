// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/fit/phrase_mask_parse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "compressor/fit/dictionary_fit.h"
#include "compressor/fit/script_windows.h"
#include "compressor/tests/support/random_text.h"
#include "gametext/compression_table.h"

namespace compressor {
namespace {

using ::testsupport::RandomText;

// Runs of every kind of length, empty and one character among them.
std::vector<std::string> RandomRuns(std::mt19937& random, std::string_view alphabet) {
  // 16 and 17 lie at the longest phrase and just past it, so a phrase can fill a whole run or
  // leave one character over.
  static constexpr std::size_t kLengths[] = {0, 1, 2, 3, 5, 8, 16, 17, 40, 90};
  std::uniform_int_distribution<std::size_t> count(1, 6);
  std::uniform_int_distribution<std::size_t> length(0, std::size(kLengths) - 1);
  std::vector<std::string> runs(count(random));
  for (std::string& run : runs) {
    run = RandomText(random, alphabet, kLengths[length(random)]);
  }
  return runs;
}

// Phrases of 2 to 16 characters at random entries: pieces of the runs, so
// that they match, random texts, and copies of earlier entries.
gametext::CompressionTable RandomTable(std::mt19937& random, std::string_view alphabet,
                                       const std::vector<std::string>& runs) {
  gametext::CompressionTable table;
  std::uniform_int_distribution<std::size_t> count(0, 40);
  // Entry 0 is never filled, in step with the loops below that read the table from entry 1.
  std::uniform_int_distribution<std::size_t> index(1, gametext::kCompressionTableSize - 1);
  std::uniform_int_distribution<std::size_t> length(PhraseMaskParse::kShortestPhrase,
                                                    PhraseMaskParse::kLongestPhrase);
  // 0 and 1 ask for a piece of a run, 2 for a copy of an earlier entry, 3 for random text. A run
  // shorter than the phrase, or a copy when nothing is filled yet, falls back to random text.
  std::uniform_int_distribution<int> kind(0, 3);
  std::uniform_int_distribution<std::size_t> run(0, runs.size() - 1);
  std::vector<std::size_t> filled;
  for (std::size_t k = count(random); k > 0; --k) {
    const std::size_t at = index(random);
    const std::size_t size = length(random);
    const std::string& source = runs[run(random)];
    const int how = kind(random);
    if (how <= 1 && source.size() >= size) {
      // Both bounds are included: a phrase of 16 from a run of 17 can start at 0 or 1.
      std::uniform_int_distribution<std::size_t> start(0, source.size() - size);
      table[at] = source.substr(start(random), size);
    } else if (how == 2 && !filled.empty()) {
      std::uniform_int_distribution<std::size_t> earlier(0, filled.size() - 1);
      table[at] = table[filled[earlier(random)]];
    } else {
      table[at] = RandomText(random, alphabet, size);
    }
    // An index drawn twice is listed twice and keeps only its later text.
    filled.push_back(at);
  }
  return table;
}

// One reported phrase: where it starts in the text of the windows, and how many characters it
// covers.
struct Phrase {
  std::uint32_t position;
  std::uint32_t length;
};

// The phrases a parse reported must be one way of writing the script with
// the table's texts that costs what the parse says: two bytes a phrase, one a
// character.
void ExpectAParseOf(const ScriptWindows& windows, const std::set<std::string>& texts,
                    const std::vector<Phrase>& phrases, std::uint64_t bytes) {
  std::vector<bool> covered(windows.Text().size(), false);
  std::uint32_t reached = 0;
  for (const Phrase& phrase : phrases) {
    // Phrases must come in rising order without overlap: after one at 4 of length 3, the next may
    // start at 7 but not at 6.
    ASSERT_GE(phrase.position, reached);
    ASSERT_GE(phrase.length, 2u);
    const std::size_t run = windows.RunOf(phrase.position);
    // A phrase may not cross into the next run. This has to hold before the fill below, which
    // writes the phrase's whole length into covered.
    ASSERT_LE(phrase.position + phrase.length, windows.RunEnd(run));
    EXPECT_TRUE(texts.contains(windows.Text().substr(phrase.position, phrase.length)));
    std::fill_n(covered.begin() + phrase.position, phrase.length, true);
    reached = phrase.position + phrase.length;
  }
  // A run of 5 characters with one phrase of 3 costs 2 for the phrase and 2 for the characters
  // left, 4 in all. Counting run by run leaves out whatever the joined text holds between runs.
  std::uint64_t expected = 2 * phrases.size();
  for (std::size_t run = 0; run < windows.RunCount(); ++run) {
    for (std::uint32_t at = windows.RunStart(run); at < windows.RunEnd(run); ++at) {
      if (!covered[at]) {
        expected += 1;
      }
    }
  }
  EXPECT_EQ(bytes, expected);
}

// Compares both parses with the encoders on the same table, so the marks in parse must already
// match the table when this is called.
void ExpectTheEncodersSizes(const std::vector<std::string>& runs,
                            const gametext::CompressionTable& table, const ScriptWindows& windows,
                            PhraseMaskParse& parse) {
  std::set<std::string> texts;
  for (std::size_t index = 1; index < table.size(); ++index) {
    // Empty entries put an empty text in the set, which can't excuse a bad phrase since lengths
    // under 2 fail first.
    texts.insert(table[index]);
  }
  std::vector<Phrase> phrases;
  const std::uint64_t shortest = parse.Shortest([&](std::uint32_t at, std::uint32_t length) {
    phrases.push_back({at, length});
  });
  EXPECT_EQ(shortest, EncodedRunsSize(runs, table, EncoderKind::kShortest));
  ExpectAParseOf(windows, texts, phrases, shortest);
  for (std::size_t run = 0; run < windows.RunCount(); ++run) {
    // The cost reached at a run's end and the cost counted from its start both span the whole run,
    // so they must agree.
    EXPECT_EQ(parse.CostTo(windows.RunEnd(run)), parse.CostFrom(windows.RunStart(run)));
  }

  phrases.clear();
  const std::uint64_t greedy = parse.Greedy([&](std::uint32_t at, std::uint32_t length) {
    phrases.push_back({at, length});
  });
  EXPECT_EQ(greedy, EncodedRunsSize(runs, table, EncoderKind::kGreedy));
  ExpectAParseOf(windows, texts, phrases, greedy);
}

TEST(PhraseMaskParse, BothParsesGiveTheEncodersSizesForRandomDictionariesAndScripts) {
  static constexpr std::string_view kAlphabets[] = {"ab", "ab ", "abc", "the a.", "aaab"};
  // The fixed seed makes a failing round come back on the next run with the same standard library.
  std::mt19937 random(2718);
  for (int round = 0; round < 400; ++round) {
    SCOPED_TRACE(round);
    const std::string_view alphabet =
        kAlphabets[static_cast<std::size_t>(round) % std::size(kAlphabets)];
    const std::vector<std::string> runs = RandomRuns(random, alphabet);
    gametext::CompressionTable table = RandomTable(random, alphabet, runs);
    const ScriptWindows windows(runs);
    PhraseMaskParse parse(windows);
    for (std::size_t index = 1; index < table.size(); ++index) {
      parse.MarkText(table[index]);
    }
    ExpectTheEncodersSizes(runs, table, windows, parse);
    // A failed ASSERT leaves only the helper it is in, so the test has to stop itself here, at the
    // first bad round.
    if (HasFailure()) {
      return;
    }

    // A phrase taken out, as the fit takes one out of a slot: every entry
    // that holds it goes.
    std::vector<std::size_t> filled;
    for (std::size_t index = 1; index < table.size(); ++index) {
      if (!table[index].empty()) {
        filled.push_back(index);
      }
    }
    if (filled.empty()) {
      continue;
    }
    std::uniform_int_distribution<std::size_t> pick(0, filled.size() - 1);
    // This must be a copy: the loop below clears the entry it came from, and a reference would
    // then compare later entries with an empty text.
    const std::string gone = table[filled[pick(random)]];
    const auto [first, last] = windows.RangeOf(gone);
    // One call unmarks the phrase for all its copies. If the table kept a copy, the encoders could
    // still use a phrase the parse no longer has.
    parse.Mark(first, last, gone.size(), false);
    for (std::string& text : table) {
      if (text == gone) {
        text.clear();
      }
    }
    // The same parse object is checked again without being rebuilt, so marks left over from before
    // the removal would show as a wrong size.
    ExpectTheEncodersSizes(runs, table, windows, parse);
    if (HasFailure()) {
      return;
    }
  }
}

}  // namespace
}  // namespace compressor
