// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/script/script_line_reader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace {

using compressor::CodeGroup;
using compressor::CodeGroupFault;
using compressor::CodeGroupFaultKind;
using compressor::ScriptLineReader;

// What a listener meets, written down: text as it is, a group as
// "<written|bytes|entry>" however many pieces it came in, and how many
// groups came whole.
struct Record {
  std::string events;
  std::string front;  // of a group cut into pieces
  int wholeGroups = 0;
};

compressor::ScriptLineListener Recorder(Record& record) {
  return {[&record](std::string_view text) { record.events += text; },
          [&record](std::string_view written) { record.front += written; },
          [&record](std::string_view written, const CodeGroup& group) {
            record.wholeGroups += record.front.empty();
            record.events += "<" + record.front + std::string(written) + "|" +
                             std::to_string(group.byteCount) + "|" +
                             (group.entry ? std::to_string(*group.entry) : "-") + ">";
            record.front.clear();
          }};
}

std::optional<CodeGroupFault> ReadInTwo(std::string_view line, std::size_t cut, Record& record) {
  ScriptLineReader reader(true, Recorder(record));
  const std::size_t at = cut < line.size() ? cut : line.size();
  reader.Feed(line.substr(0, at));
  reader.Feed(line.substr(at));
  return reader.Finish();
}

TEST(ScriptLineReader, CutsTheLineAtEveryGroupAndNamesItsEntry) {
  struct Case {
    std::string line;
    std::string events;
  };
  const Case cases[] = {
      {"@Hello.[03][1c 02 01] Come[15 0C]", "@Hello.<[03]|1|-><[1c 02 01]|3|-> Come<[15 0C]|2|12>"},
      {"[16 00][17 ff][14 01][18 00][15 0C 00]",
       "<[16 00]|2|256><[17 ff]|2|767><[14 01]|2|-><[18 00]|2|-><[15 0C 00]|3|->"},
      {"no groups here", "no groups here"},
      {"", ""},
  };
  for (const Case& c : cases) {
    Record whole;
    ASSERT_EQ(ReadInTwo(c.line, c.line.size(), whole), std::nullopt) << c.line;
    EXPECT_EQ(whole.events, c.events) << c.line;
    for (std::size_t cut = 0; cut <= c.line.size(); ++cut) {
      Record pieces;
      EXPECT_EQ(ReadInTwo(c.line, cut, pieces), std::nullopt) << c.line << " cut at " << cut;
      EXPECT_EQ(pieces.events, c.events) << c.line << " cut at " << cut;
    }
  }
}

// Groups lying whole in one piece are handed on in one piece, so that a
// writer copies them without gathering them first.
TEST(ScriptLineReader, HandsOnGroupsInOnePieceWhole) {
  Record record;
  ASSERT_EQ(ReadInTwo("Hi[03] you[1c 02 01][15 0C]!", 4, record), std::nullopt);
  EXPECT_EQ(record.wholeGroups, 2);
}

TEST(ScriptLineReader, RefusesWhatIsNotAGroupAtItsBracket) {
  struct Case {
    std::string line;
    CodeGroupFault fault;
  };
  const Case cases[] = {
      {"ab[]", {CodeGroupFaultKind::kNotAGroup, 3}},
      {"ab[3]", {CodeGroupFaultKind::kNotAGroup, 3}},
      {"[1C  02]", {CodeGroupFaultKind::kNotAGroup, 1}},
      {"[1C 02 ]", {CodeGroupFaultKind::kNotAGroup, 1}},
      {"[ 1C]", {CodeGroupFaultKind::kNotAGroup, 1}},
      {"[1G]", {CodeGroupFaultKind::kNotAGroup, 1}},
      {"[123]", {CodeGroupFaultKind::kNotAGroup, 1}},
      {"a[03 4]", {CodeGroupFaultKind::kNotAGroup, 2}},
      {"a[03x]", {CodeGroupFaultKind::kNotAGroup, 2}},
      {"[03][name]", {CodeGroupFaultKind::kNotAGroup, 5}},
      {"[[03]", {CodeGroupFaultKind::kNotAGroup, 1}},
      {"x[1C 02", {CodeGroupFaultKind::kUnclosed, 2}},
      {"x[1C ", {CodeGroupFaultKind::kUnclosed, 2}},
      {"x[", {CodeGroupFaultKind::kUnclosed, 2}},
      // Positions count characters, not bytes.
      {"\xC3\xA9\xC3\xA9[zz]", {CodeGroupFaultKind::kNotAGroup, 3}},
      // Long enough to be counted eight bytes at a time, with a three-byte
      // character across two of those words.
      {"\xC3\xA9\xC3\xA9\xC3\xA9 o\xE2\x80\x9Ck\xE2\x80\x9D \xC3\xA9\xC3\xA9[zz]",
       {CodeGroupFaultKind::kNotAGroup, 12}},
  };
  for (const Case& c : cases) {
    for (std::size_t cut = 0; cut <= c.line.size(); ++cut) {
      Record record;
      EXPECT_EQ(ReadInTwo(c.line, cut, record), c.fault) << c.line << " cut at " << cut;
      // Nothing of the faulty group reaches the listener as a whole group.
      EXPECT_EQ(record.events.find('<'), record.events.rfind('<')) << c.line;
    }
  }
}

TEST(ScriptLineReader, WithoutGroupsABracketIsText) {
  Record record;
  ScriptLineReader reader(false, Recorder(record));
  reader.Feed("ab[03");
  reader.Feed("]c[");
  EXPECT_EQ(reader.Finish(), std::nullopt);
  EXPECT_EQ(record.events, "ab[03]c[");
}

TEST(ScriptLineReader, LinesAfterAFaultyOneStartAfresh) {
  Record record;
  ScriptLineReader reader(true, Recorder(record));
  reader.Feed("x[1C");
  EXPECT_FALSE(reader.Failed());
  reader.Feed(" zz] y");
  EXPECT_TRUE(reader.Failed());
  EXPECT_EQ(reader.Finish(), (CodeGroupFault{CodeGroupFaultKind::kNotAGroup, 2}));
  record = Record{};
  reader.Feed("ab[0");
  EXPECT_EQ(reader.Finish(), (CodeGroupFault{CodeGroupFaultKind::kUnclosed, 3}));
  record = Record{};
  reader.Feed("[03]Hi");
  EXPECT_EQ(reader.Finish(), std::nullopt);
  EXPECT_EQ(record.events, "<[03]|1|->Hi");
}

}  // namespace
