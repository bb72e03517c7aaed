// SPDX-License-Identifier: GPL-3.0-or-later
#include "proposalfile/table_edits.h"

#include <gtest/gtest.h>

namespace proposalfile {
namespace {

// Checks EditsOfTable on tables built by hand, without the table reader, so that each line's
// number, bytes and text are chosen freely. A line can end as an edit, a refusal or a count in
// passedOver, and a game character given its own text leaves no trace in any of them. The number
// behind the lines in a table is the count of other marks' lines, to which EditsOfTable adds those
// it passes over itself.
gametext::TableLine Line(std::size_t line, std::vector<std::uint8_t> bytes, std::string text) {
  return {line, std::move(bytes), std::move(text)};
}

TEST(EditsOfTable, EntryLinesBecomeTheEditsTheirListLinesWouldBe) {
  const ListedLines read = EditsOfTable({{
      Line(3, {0x15, 0x01}, " in the "),
      Line(4, {0x16, 0x00}, "a=b "),
      Line(9, {0x17, 0xFF}, "x"),
  }});
  // The loop below runs over the edits read but indexes the expected values, so the counts must
  // agree first.
  ASSERT_EQ(read.edits.size(), 3u);
  // Each step of the first byte is worth 256 entries, so 17 FF is 2 * 256 + 255 = 767.
  const std::vector<std::pair<std::size_t, std::size_t>> lineAndIndex = {
      {3, 1}, {4, 256}, {9, 767}};
  const std::vector<std::string> texts = {" in the ", "a=b ", "x"};
  for (std::size_t at = 0; at < read.edits.size(); ++at) {
    EXPECT_EQ(read.edits[at].line, lineAndIndex[at].first);
    EXPECT_EQ(read.edits[at].index, lineAndIndex[at].second);
    EXPECT_EQ(read.edits[at].text, texts[at]);
  }
  EXPECT_TRUE(read.unreadable.empty());
  EXPECT_EQ(read.passedOver, 0u);
}

TEST(EditsOfTable, SortsEveryOtherLineIntoRefusedOrPassedOver) {
  // Two bytes name an entry only from 1501 to 17FF, so 1801 is passed over, and so is 1501 with a
  // third byte. The text "ab" for 91 is refused although it begins with the right character,
  // because the whole text must match.
  const struct {
    gametext::TableLine line;
    std::optional<LineFault> fault;  // none: passed over
    bool counted;                    // in passedOver
  } cases[] = {
      {Line(1, {0x91}, "a"), std::nullopt, false},  // the game's character
      {Line(1, {0x50}, " "), std::nullopt, false},
      {Line(1, {0x13}, "/"), std::nullopt, false},
      {Line(1, {0x50}, ""), std::nullopt, true},  // a trimmed blank
      {Line(1, {0x91}, "b"), NotTheGamesCharacter{0x91, 'a', "b"}, false},
      {Line(1, {0x91}, "ab"), NotTheGamesCharacter{0x91, 'a', "ab"}, false},
      {Line(1, {0x50}, "  "), NotTheGamesCharacter{0x50, ' ', "  "}, false},
      {Line(1, {0x15, 0x01}, ""), EntryWithEmptyText{1}, false},
      {Line(1, {0x17, 0xFF}, ""), EntryWithEmptyText{767}, false},
      {Line(1, {0x15, 0x00}, "x"), std::nullopt, true},  // entry 0 holds no phrase
      {Line(1, {0x00}, ""), std::nullopt, true},
      {Line(1, {0x53}, "x"), std::nullopt, true},  // a byte the game shows as nothing
      {Line(1, {0x1C, 0x02}, "[name]"), std::nullopt, true},
      {Line(1, {0x1C, 0x02, 0x01}, ""), std::nullopt, true},
      {Line(1, {0x15, 0x01, 0x00}, "x"), std::nullopt, true},
      {Line(1, {0x18, 0x01}, "x"), std::nullopt, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.line.bytes) + "=" + c.line.text);
    // Each case is a table of its own with no lines of other marks, so a count of 1 can come only
    // from that line.
    const ListedLines read = EditsOfTable({{c.line}, 0});
    EXPECT_TRUE(read.edits.empty());
    if (c.fault) {
      EXPECT_EQ(read.unreadable, (std::vector<UnreadableLine>{{1, *c.fault}}));
    } else {
      EXPECT_TRUE(read.unreadable.empty());
    }
    // Checked for refused lines as well: a refusal must not also count as passed over.
    EXPECT_EQ(read.passedOver, c.counted ? 1u : 0u);
  }
}

TEST(EditsOfTable, CountsTheLinesOfOtherMarksAsPassedOver) {
  const ListedLines read =
      EditsOfTable({{Line(2, {0x00}, ""), Line(5, {0x15, 0x02}, "ab"), Line(6, {0x91}, "a")}, 4});
  EXPECT_EQ(read.passedOver, 5u);
  ASSERT_EQ(read.edits.size(), 1u);
  EXPECT_EQ(read.edits[0].line, 5u);
}

}  // namespace
}  // namespace proposalfile
