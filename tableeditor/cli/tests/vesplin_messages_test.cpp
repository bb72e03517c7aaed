// SPDX-License-Identifier: GPL-3.0-or-later
#include "tableeditor/cli/vesplin_messages.h"

#include <gtest/gtest.h>

#include "proposalfile/proposal_file_words.h"

namespace vesplincli {
namespace {

using housewords::JsonStringFault;

TEST(VesplinMessages, CountInTheRightNumber) {
  EXPECT_EQ(proposalfile::RefusedLinesSummary(1), "1 line refused; nothing was written.");
  EXPECT_EQ(proposalfile::RefusedLinesSummary(3), "3 lines refused; nothing was written.");
  EXPECT_EQ(ChangedCount(0, false), "0 entries changed.");
  EXPECT_EQ(ChangedCount(1, false), "1 entry changed.");
  EXPECT_EQ(ChangedCount(767, false), "767 entries changed.");
  EXPECT_EQ(ChangedCount(1, true), "1 entry would change; nothing was written.");
  EXPECT_EQ(ChangedCount(2, true), "2 entries would change; nothing was written.");
  EXPECT_EQ(proposalfile::PassedOverMessage("t.tbl", 1),
            "t.tbl: 1 line passed over: they give no dictionary entry.");
  EXPECT_EQ(proposalfile::PassedOverMessage("-", 2),
            "-: 2 lines passed over: they give no dictionary entry.");
  EXPECT_EQ(ChangeLine(256, " you ", "me\"  "), "[16 00]\t\" you \"\t\"me\\\"  \"");
}
}  // namespace
}  // namespace vesplincli
