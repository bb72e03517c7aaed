// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/dictionary/built_in_dictionary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace compressor {
namespace {

// Checks the built-in table as plain data: its codes, its overall shape, certain fixed rows and
// the phrases a greedy match picks. The helpers search it row by row, by code or by longest
// prefix, so the results do not depend on the compressor's phrase index. The tests share only the
// constant table and can run in any order.
std::string CodeOfRow(std::size_t row) {
  constexpr char kHex[] = "0123456789ABCDEF";
  const std::size_t index = row + 1;
  // Row 255 is index 256 and gives "[16 00]"; row 766 is index 767, which is 2 * 256 + 255, and
  // gives "[17 FF]".
  const std::size_t section = 0x15 + index / 256;
  const std::size_t entry = index % 256;
  return {'[', kHex[section / 16], kHex[section % 16], ' ', kHex[entry / 16], kHex[entry % 16],
          ']'};
}

// Returns a pointer into the table itself, or null when no row has the code, so callers test it
// before use.
const BuiltInPhrase* RowWithCode(std::string_view code) {
  const auto* row = std::find_if(BuiltInDictionary.begin(), BuiltInDictionary.end(),
                                 [&](const BuiltInPhrase& p) { return p.code == code; });
  return row == BuiltInDictionary.end() ? nullptr : row;
}

// The row a greedy compressor picks at the start of `text`: the longest phrase
// the text begins with, or none.
const BuiltInPhrase* LongestMatch(std::string_view text) {
  const BuiltInPhrase* best = nullptr;
  for (const auto& row : BuiltInDictionary) {
    // Two phrases of equal length that both begin the text would be the same phrase, and phrases
    // do not repeat, so the strict comparison never has a tie to settle.
    if (text.starts_with(row.phrase) &&
        (best == nullptr || row.phrase.size() > best->phrase.size())) {
      best = &row;
    }
  }
  return best;
}

// Gathers all the tallies in one pass over the rows and compares them afterwards. A changed phrase
// can shift several totals at once, so the expected numbers have to be updated together with the
// table.
TEST(BuiltInDictionary, HasItsExactShape) {
  std::set<std::string_view> phrases;
  std::map<std::size_t, int> lengths;
  std::set<char> characters;
  std::map<std::string_view, std::size_t> blank_rows;
  int begin_blank = 0;
  int end_blank = 0;
  int begin_at = 0;
  for (std::size_t row = 0; row < BuiltInDictionary.size(); ++row) {
    const auto& [code, phrase] = BuiltInDictionary[row];
    EXPECT_EQ(code, CodeOfRow(row)) << "row " << row;
    // insert reports false when the phrase is already in the set, which catches a repeat and names
    // it.
    EXPECT_TRUE(phrases.insert(phrase).second) << "repeated: \"" << phrase << '"';
    ++lengths[phrase.size()];
    characters.insert(phrase.begin(), phrase.end());
    begin_blank += phrase.starts_with(' ');
    end_blank += phrase.ends_with(' ');
    begin_at += phrase.starts_with('@');
    // The search starts at position 1, so a leading "@" is allowed and one further in fails.
    EXPECT_EQ(phrase.find('@', 1), std::string_view::npos) << code;
    // A phrase of blanks alone is recorded by its code with its length; it also counts as both
    // beginning and ending with a blank.
    if (phrase.find_first_not_of(' ') == std::string_view::npos) {
      blank_rows[code] = phrase.size();
    }
  }

  // In sorted order every phrase extending p follows p directly.
  int prefixes = 0;
  // Counts the phrases that have an extension, not the pairs: a phrase with three longer forms
  // adds one. The last phrase has no successor, so the end is tested before next is read.
  for (auto it = phrases.begin(); it != phrases.end(); ++it) {
    const auto next = std::next(it);
    prefixes += next != phrases.end() && next->starts_with(*it);
  }

  const std::string_view alphabet = " !'(,.@ABDFGHIKMNOPRSTWYabcdefghijklmnopqrstuvwxyz";
  EXPECT_EQ(phrases.size(), kBuiltInPhraseCount);
  // The counts add up to 767. The two phrases of 16 characters are "   ...Brick Road" and "@Do you
  // want to ", the longest a candidate may be.
  EXPECT_EQ(lengths, (std::map<std::size_t, int>{{3, 221},
                                                 {4, 196},
                                                 {5, 123},
                                                 {6, 89},
                                                 {7, 54},
                                                 {8, 35},
                                                 {9, 27},
                                                 {10, 8},
                                                 {11, 5},
                                                 {12, 1},
                                                 {13, 1},
                                                 {14, 4},
                                                 {15, 1},
                                                 {16, 2}}));
  // Compared as sets, so each listed character must occur somewhere and no other may. Digits are
  // not among them, which the run of digits in the greedy test relies on.
  EXPECT_EQ(characters, std::set<char>(alphabet.begin(), alphabet.end()));
  EXPECT_EQ(prefixes, 174);
  EXPECT_EQ(begin_blank, 277);
  EXPECT_EQ(end_blank, 279);
  EXPECT_EQ(begin_at, 59);
  EXPECT_EQ(blank_rows, (std::map<std::string_view, std::size_t>{
                            {"[15 1D]", 14}, {"[15 73]", 7}, {"[16 3E]", 5}, {"[16 4E]", 3}}));
}

// Pins single rows by code, among them both sides of the section changes: "[15 FF]" and "[16 00]",
// then "[16 FF]" and "[17 00]".
TEST(BuiltInDictionary, KeepsTheRowsOtherCodeRefersTo) {
  const struct {
    std::string_view code;
    std::string_view phrase;
  } cases[] = {
      {"[15 01]", " in the "},
      {"[15 03]", "..."},
      {"[15 11]", "@You "},
      {"[15 1A]", "   ...Brick Road"},
      {"[15 1E]", "@Do you want to "},
      {"[15 22]", " you "},
      {"[15 23]", " you"},
      {"[15 68]", "the "},
      {"[15 95]", "  the "},
      {"[15 E0]", "er "},
      {"[15 FF]", "t is "},
      {"[16 00]", " is"},
      {"[16 47]", "the"},
      {"[16 FF]", " home"},
      {"[17 00]", "also"},
      {"[17 68]", "in "},
      {"[17 FF]", "spi"},
  };
  for (const auto& c : cases) {
    const BuiltInPhrase* row = RowWithCode(c.code);
    // An assertion rather than an expectation, since the next line reads through the pointer.
    ASSERT_NE(row, nullptr) << c.code;
    EXPECT_EQ(row->phrase, c.phrase) << c.code;
  }
  // These are compared as whole phrases: " in the " with its closing blank is a row, while " in
  // the" without it must not be.
  for (const std::string_view absent : {" in the", "The"}) {
    EXPECT_FALSE(std::any_of(BuiltInDictionary.begin(), BuiltInDictionary.end(),
                             [&](const BuiltInPhrase& p) { return p.phrase == absent; }))
        << '"' << absent << '"';
  }
}

TEST(BuiltInDictionary, LongestMatchesFallWhereGreedyExamplesNeedThem) {
  // Three phrases back to back, then digits no phrase contains: greedy
  // matching has to stop exactly at each phrase's end.
  constexpr std::string_view kRun = " something  in the  of the 01234567890123456789012";
  // The substr offsets below are sums of the phrase lengths in kRun: " something " takes 11
  // characters, " in the " 8 more to reach 19, and " of the " 8 more to reach 27, where the digits
  // begin.
  const struct {
    std::string_view text;
    std::string_view phrase;  // empty: no phrase matches
    std::string_view code;    // empty: any row will do
  } cases[] = {
      {"er in the ", "er ", "[15 E0]"},
      {"in the ", "in ", "[17 68]"},
      {"the ", "the ", "[15 68]"},
      {kRun, " something ", ""},
      {kRun.substr(11), " in the ", "[15 01]"},
      {kRun.substr(19), " of the ", ""},
      {kRun.substr(27), "", ""},
      {"   ...Brick Road", "   ...Brick Road", "[15 1A]"},
      {" you", " you", "[15 23]"},
      {" you ", " you ", "[15 22]"},
  };
  for (const auto& c : cases) {
    const BuiltInPhrase* match = LongestMatch(c.text);
    if (c.phrase.empty()) {
      // The message is put together only when the expectation fails, and then match is not null,
      // so reading its phrase there is valid.
      EXPECT_EQ(match, nullptr) << '"' << c.text << "\" matches \"" << match->phrase << '"';
      continue;
    }
    ASSERT_NE(match, nullptr) << '"' << c.text << '"';
    EXPECT_EQ(match->phrase, c.phrase) << '"' << c.text << '"';
    // Where no code is given, the phrase alone is checked and its row may move within the table.
    if (!c.code.empty()) {
      EXPECT_EQ(match->code, c.code) << '"' << c.text << '"';
    }
  }
}

}  // namespace
}  // namespace compressor
