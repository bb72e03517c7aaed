// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/script/script_line_runs.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using compressor::CodeGroupFault;
using compressor::CodeGroupFaultKind;
using compressor::LineOutcome;
using compressor::LineSize;
using compressor::ScriptLineRuns;

// Feeds lines to ScriptLineRuns and checks what it yields: the outcome of Finish, the text runs
// between groups and the entries the groups name. Runs and NamedEntries are read after Finish,
// which closes the line. One line is cut in two at every position, so a group split between two
// Feed calls must still count as one.
TEST(ScriptLineRuns, GiveTheTextBetweenGroupsAndTheEntriesTheyName) {
  const std::string line = "@Hello.[03][1c 02 01] Come[15 0C][16 00]";
  for (std::size_t cut = 0; cut <= line.size(); ++cut) {
    ScriptLineRuns lines(true);
    lines.Feed(std::string_view(line).substr(0, cut));
    lines.Feed(std::string_view(line).substr(cut));
    // 12 characters of text, 8 bytes of groups.
    EXPECT_EQ(lines.Finish(), (LineOutcome{LineSize{8, 20, 8}})) << cut;
    EXPECT_EQ(lines.Runs(), (std::vector<std::string>{"@Hello.", " Come"})) << cut;
    // [15 0C] names entry 12 and [16 00] names entry 256, while [03] and [1c 02 01] name none.
    EXPECT_EQ(lines.NamedEntries(), (std::vector<std::size_t>{12, 256})) << cut;
  }
}

// A fault of the groups refuses the line before a character without a code,
// even one in front of it.
TEST(ScriptLineRuns, RefuseFaultsOfGroupsFirst) {
  struct Case {
    std::string line;
    bool readGroups;
    LineOutcome outcome;
  };
  // Positions start at 1 and count the written characters of groups too: in ab[03]c&d the & is the
  // 8th.
  const Case cases[] = {
      {"ab[03]c&d", true, gametext::UnencodableCharacter{U'&', 8}},
      {"a&b[1C 0]", true, CodeGroupFault{CodeGroupFaultKind::kNotAGroup, 4}},
      {"a&b[1C", true, CodeGroupFault{CodeGroupFaultKind::kUnclosed, 4}},
      {"ab[03]", false, gametext::UnencodableCharacter{U'[', 3}},
      {"ab cd", false, LineSize{0, 5, 0}},
  };
  for (const Case& c : cases) {
    ScriptLineRuns lines(c.readGroups);
    lines.Feed(c.line);
    EXPECT_EQ(lines.Finish(), c.outcome) << c.line;
  }
}

TEST(ScriptLineRuns, LinesAfterARefusedOneStartAfresh) {
  ScriptLineRuns lines(true);
  lines.Feed("x&[15 01]");
  EXPECT_FALSE(std::holds_alternative<LineSize>(lines.Finish()));
  lines.Feed("Hi[15 02]");
  EXPECT_EQ(lines.Finish(), (LineOutcome{LineSize{2, 4, 2}}));
  EXPECT_EQ(lines.Runs(), (std::vector<std::string>{"Hi"}));
  EXPECT_EQ(lines.NamedEntries(), (std::vector<std::size_t>{2}));
  // With nothing fed, this finishes an empty line, which must drop the "Hi" kept from the line
  // before.
  lines.Finish();
  EXPECT_TRUE(lines.Runs().empty());
}

}  // namespace
