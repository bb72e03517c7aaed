// SPDX-License-Identifier: GPL-3.0-or-later
#include "proposalfile/listed_lines.h"

#include <gtest/gtest.h>

namespace proposalfile {
namespace {

using housewords::JsonStringFault;
using housewords::JsonStringRefusal;

// Checks how a list file is split into numbered lines and how each line becomes an edit or a
// fault. ExpectEdits compares the edits field by field and returns early on a different count, so
// that its loop cannot index past the edits read. That early return leaves only the helper, and
// the calling test goes on to its remaining checks.
void ExpectEdits(const ListedLines& read, const std::vector<tableeditor::EntryEdit>& expected) {
  ASSERT_EQ(read.edits.size(), expected.size());
  for (std::size_t at = 0; at < expected.size(); ++at) {
    EXPECT_EQ(read.edits[at].line, expected[at].line);
    EXPECT_EQ(read.edits[at].index, expected[at].index);
    EXPECT_EQ(read.edits[at].text, expected[at].text);
  }
}

TEST(ReadListedLines, ReadsWhatListPrintsWithEitherLineEnd) {
  const std::string listed = "[15 01]\t\" you \"\n[15 02]\t\"e2\"\n[17 FF]\t\"a\\\"b\\\\\"\n";
  std::string crlf;
  for (const char character : listed) {
    crlf += character == '\n' ? std::string("\r\n") : std::string(1, character);
  }
  // The last content adds an empty line of each kind, which must give neither an edit nor a fault.
  for (const std::string& content : {listed, crlf, "\xEF\xBB\xBF" + crlf, listed + "\n\r\n"}) {
    const ListedLines read = ReadListedLines(content);
    ExpectEdits(read, {{1, 1, " you "}, {2, 2, "e2"}, {3, 767, "a\"b\\"}});
    EXPECT_TRUE(read.unreadable.empty());
  }
}

TEST(ReadListedLines, PassesOverEmptyLinesButCountsThem) {
  const ListedLines read = ReadListedLines("\n[15 01]\t\"a\"\r\n\r\n\n[16 00]\t\"b\"");
  ExpectEdits(read, {{2, 1, "a"}, {5, 256, "b"}});
  EXPECT_TRUE(read.unreadable.empty());
  EXPECT_TRUE(ReadListedLines("").edits.empty());
  EXPECT_TRUE(ReadListedLines("\xEF\xBB\xBF").edits.empty());
}

TEST(ReadListedLines, SaysWhyEachLineIsNotOneOfTheList) {
  const ListedLines read = ReadListedLines(
      "[15 01] \"a\"\n"
      "[15 00]\t\"a\"\n"
      "15 02\t\"ok\"\n"
      "[15 03]\t\"caf\xC3\xA9\\q\"\n"
      "[15 04]\ta\n"
      "[15 05]\t\"a\" \n"
      "[15 06]\t\"a\tb\"\n"
      " \xEF\xBB\xBF[15 07]\t\"a\"\n"
      "[15 08]\t\"ok\"\r\r\n");
  const std::vector<UnreadableLine> expected = {
      {1, LineWithoutTab{}},
      {2, NotADictionaryCode{"[15 00]"}},
      {4, TextNotAJsonString{{JsonStringFault::kUnknownEscape, 6, "\\q"}, 14}},
      {5, TextNotAJsonString{{JsonStringFault::kNoOpeningQuote, 0, ""}, 9}},
      {6, TextNotAJsonString{{JsonStringFault::kTextAfterClosingQuote, 3, ""}, 12}},
      {7, TextNotAJsonString{{JsonStringFault::kControlCharacter, 2, ""}, 11}},
      {8, NotADictionaryCode{" \xEF\xBB\xBF[15 07]"}},
      {9, TextNotAJsonString{{JsonStringFault::kTextAfterClosingQuote, 4, ""}, 13}},
  };
  EXPECT_EQ(read.unreadable, expected);
  ExpectEdits(read, {{3, 2, "ok"}});
}

}  // namespace
}  // namespace proposalfile
