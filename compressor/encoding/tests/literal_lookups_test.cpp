// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/tests/support/literal_lookups.h"

#include <gtest/gtest.h>

namespace testsupport {
namespace {

// Pins the reference lookups that turn one candidate string into a code, first with the built-in
// phrases and then with a loaded table. Each lookup returns the code, or an empty string on a
// miss, and reports the matched length through a reference. That reference is written only on a
// match, so the tests preset it to this value, which no candidate's length equals, to tell an
// untouched variable from one that was set.
constexpr std::int16_t kUntouched = 77;

struct LookupCase {
  std::string candidate;
  std::string code;
  std::int16_t matchLength;  // kUntouched: the lookup must leave it alone
};

// Only a whole phrase matches: " in the" without its last blank misses, and so does the
// 16-character phrase with an "s" added.
TEST(Compare2, AnswersPhraseAndCharacterRowsAndLeavesMatchLengthAloneOtherwise) {
  const LookupCase cases[] = {
      {" in the ", "[15 01]", 8},
      {"   ...Brick Road", "[15 1A]", 16},
      {" you", "[15 23]", 4},
      {" you ", "[15 22]", 5},
      {"the", "[16 47]", 3},
      {"the ", "[15 68]", 4},
      {"@You ", "[15 11]", 5},
      {"A", "[71]", 1},
      {"a", "[91]", 1},
      {"#", "[5A]", 1},
      {"\\", "[5F]", 1},
      {"/", "[13]", 1},
      {"@", "[70]", 1},
      {"The", "", kUntouched},
      {"", "", kUntouched},
      {"&", "", kUntouched},
      {" in the", "", kUntouched},
      {"   ...Brick Roads", "", kUntouched},
      {std::string(40, ' '), "", kUntouched},
  };
  for (const auto& c : cases) {
    std::int16_t MatchLength = kUntouched;
    EXPECT_EQ(Compare2(c.candidate, MatchLength), c.code) << '"' << c.candidate << '"';
    EXPECT_EQ(MatchLength, c.matchLength) << '"' << c.candidate << '"';
  }
}

// The length may stem from an earlier call, so a caller has to judge a miss by the empty code and
// not by the length: after "thx" it is still the 3 of "the".
TEST(Compare2, AMissAfterAMatchKeepsTheEarlierLength) {
  std::int16_t MatchLength = 0;
  Compare2("the", MatchLength);
  EXPECT_EQ(Compare2("thx", MatchLength), "");
  EXPECT_EQ(MatchLength, 3);
}

// Entries that are not named stay empty, and a later pair with the same index replaces an earlier
// one.
gametext::CompressionTable TableWith(
    std::initializer_list<std::pair<std::size_t, std::string>> entries) {
  gametext::CompressionTable table;
  for (const auto& [index, text] : entries) {
    table[index] = text;
  }
  return table;
}

// The first byte tells the block of 256 entries, 15, 16 or 17, and the second the place within it:
// 767 = 512 + 255 gives [17 FF]. Among equal entries the lowest index does not simply win: 5 beats
// 260, but 40 loses to 260, and 520 beats both 300 and 600.
TEST(CompareTable, ResolvesEqualEntriesByTheirIndex) {
  const struct {
    gametext::CompressionTable table;
    std::string code;
  } cases[] = {
      {TableWith({{40, "xyz"}, {300, "xyz"}}), "[16 2C]"},
      {TableWith({{40, "xyz"}, {260, "xyz"}}), "[16 04]"},
      {TableWith({{5, "xyz"}, {260, "xyz"}}), "[15 05]"},
      {TableWith({{600, "xyz"}, {520, "xyz"}, {300, "xyz"}}), "[17 08]"},
      {TableWith({{16, "xyz"}}), "[15 10]"},
      {TableWith({{15, "xyz"}}), "[15 0F]"},
      {TableWith({{767, "xyz"}, {255, "xyz"}}), "[17 FF]"},
      {TableWith({{256, "xyz"}, {1, "xyz"}}), "[15 01]"},
  };
  for (const auto& c : cases) {
    std::int16_t MatchLength = kUntouched;
    EXPECT_EQ(CompareTable("xyz", c.table, MatchLength), c.code);
    EXPECT_EQ(MatchLength, 3);
  }
}

TEST(CompareTable, FallsBackToCharacterRowsAndKeepsMatchLengthOnAMiss) {
  const gametext::CompressionTable table =
      TableWith({{0, "q"}, {100, "the"}, {101, "a"}, {102, std::string(17, 'z')}});
  const LookupCase cases[] = {
      {"the", "[15 64]", 3}, {"The", "", kUntouched},
      {"a", "[15 65]", 1},  // an entry beats the character row
      {"q", "[A1]", 1},     // entry 0 alone never gives a code of its own
      {"/", "[13]", 1},      {"&", "", kUntouched},
      {"*", "", kUntouched}, {std::string(17, 'z'), "", kUntouched},  // longer than any candidate
  };
  for (const auto& c : cases) {
    // Preset anew for each case, so that a length left by the previous match cannot pass for this
    // one's.
    std::int16_t MatchLength = kUntouched;
    EXPECT_EQ(CompareTable(c.candidate, table, MatchLength), c.code) << c.candidate;
    EXPECT_EQ(MatchLength, c.matchLength) << c.candidate;
  }
}

// An empty entry equals an empty candidate, so this counts as a match: a code comes back and the
// length becomes 0 instead of staying untouched.
TEST(CompareTable, TheEmptyCandidateMatchesAnEmptyEntryWithLengthZero) {
  gametext::CompressionTable table;  // every entry empty
  std::int16_t MatchLength = kUntouched;
  EXPECT_EQ(CompareTable("", table, MatchLength), "[15 01]");
  EXPECT_EQ(MatchLength, 0);
}

// Here the length is set although no code comes back, so a changed length does not prove that a
// code was found.
TEST(CompareTable, AnEntryZeroOfSeveralCharactersSetsMatchLengthWithoutACode) {
  const gametext::CompressionTable table = TableWith({{0, "ab"}});
  std::int16_t MatchLength = kUntouched;
  EXPECT_EQ(CompareTable("ab", table, MatchLength), "");
  EXPECT_EQ(MatchLength, 2);
}

}  // namespace
}  // namespace testsupport
