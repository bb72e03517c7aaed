// SPDX-License-Identifier: GPL-3.0-or-later
#include "tableeditor/cli/vesplin_arguments.h"

#include <gtest/gtest.h>

namespace vesplincli {
namespace {

// Checks ParseArguments, which turns the words after the program name into one variant: a command
// with its fields, help, version, or a UsageError with a message. No file is opened, so the names
// here need not exist. This test reads each command with std::get, which throws and so fails the
// test when the variant holds another type. The next one feeds word lists that must be refused and
// compares the exact message.
TEST(VesplinArguments, ReadsTheThreeCommands) {
  const auto list = std::get<ListCommand>(ParseArguments({"list", "g.smc", "--section", "16"}));
  EXPECT_EQ(list.rom, std::filesystem::path("g.smc"));
  EXPECT_EQ(list.WhichList, 2);
  EXPECT_FALSE(list.json);
  const auto all = std::get<ListCommand>(ParseArguments({"--json", "list", "g.smc"}));
  EXPECT_FALSE(all.WhichList);
  EXPECT_TRUE(all.json);

  const auto find = std::get<FindCommand>(ParseArguments({"find", "g.smc", " you "}));
  EXPECT_EQ(find.text, " you ");

  // The word after -- is taken as text even though it starts with a dash; without it, -ok would be
  // read as an option.
  const auto set = std::get<SetCommand>(ParseArguments({"set", "g.smc", "[16 0A]", "--", "-ok"}));
  EXPECT_EQ(set.code, "[16 0A]");
  EXPECT_EQ(set.text, "-ok");

  const auto apply = std::get<ApplyCommand>(ParseArguments({"apply", "g.smc", "d.txt"}));
  EXPECT_EQ(apply.rom, std::filesystem::path("g.smc"));
  EXPECT_EQ(apply.lines, std::filesystem::path("d.txt"));
  EXPECT_FALSE(apply.dryRun);
  // Leaving out the file and giving - both leave lines empty, which stands for standard input, and
  // --dry-run may come before or after the names.
  for (const auto& words : {std::vector<std::string>{"apply", "--dry-run", "g.smc"},
                            std::vector<std::string>{"apply", "g.smc", "-", "--dry-run"}}) {
    const auto fromInput = std::get<ApplyCommand>(ParseArguments(words));
    EXPECT_EQ(fromInput.lines, std::nullopt) << "standard input";
    EXPECT_TRUE(fromInput.dryRun);
  }

  // Help is answered even though set lacks its image, code and text.
  EXPECT_TRUE(std::holds_alternative<HelpCommand>(ParseArguments({"set", "--help"})));
  EXPECT_TRUE(std::holds_alternative<VersionCommand>(ParseArguments({"--version"})));
}

TEST(VesplinArguments, RefusesWhatItCannotRead) {
  const struct {
    std::vector<std::string> words;
    std::string message;
  } cases[] = {
      {{}, "no command given"},
      {{"patch", "g.smc"}, "unknown command patch"},
      {{"list"}, "list takes a ROM image"},
      {{"list", "g.smc", "--section", "18"}, "--section needs 15, 16 or 17"},
      {{"list", "g.smc", "--section"}, "--section needs 15, 16 or 17"},
      {{"find", "g.smc"}, "find takes a ROM image and a text"},
      {{"find", "g.smc", "a", "--json"}, "--section and --json go with list"},
      {{"set", "g.smc", "[15 01]"}, "set takes a ROM image, a code and a text"},
      {{"list", "g.smc", "-x"}, "unknown option -x"},
      {{"apply"}, "apply takes a ROM image and at most one file of lines"},
      {{"apply", "g.smc", "a.txt", "b.txt"},
       "apply takes a ROM image and at most one file of lines"},
      {{"set", "g.smc", "[15 01]", "x", "--dry-run"}, "--dry-run goes with apply"},
      {{"apply", "g.smc", "--json"}, "--section and --json go with list"},
  };
  for (const auto& c : cases) {
    const Arguments parsed = ParseArguments(c.words);
    // This must stop the test on a mismatch, as std::get on the next line would throw.
    ASSERT_TRUE(std::holds_alternative<UsageError>(parsed)) << c.message;
    EXPECT_EQ(std::get<UsageError>(parsed).message, c.message);
  }
}

}  // namespace
}  // namespace vesplincli
