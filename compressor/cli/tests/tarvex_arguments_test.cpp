// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/cli/tarvex_arguments.h"

#include <gtest/gtest.h>

namespace tarvexcli {
namespace {

// Checks how command words become one alternative of the Arguments variant, without running any
// command. The first test takes out the expected command with std::get, which throws and so fails
// the test if the parser chose another alternative, and then looks at its fields. The second feeds
// in words that must end in a UsageError and compares the message exactly, since users read that
// wording.
TEST(TarvexArguments, ReadsCommandsAndOptions) {
  const auto compress = std::get<CompressCommand>(
      ParseArguments({"compress", "--rom", "game.smc", "--force", "--json", " in the "}));
  EXPECT_EQ(compress.source.rom, std::filesystem::path("game.smc"));
  EXPECT_TRUE(compress.source.force);
  EXPECT_TRUE(compress.json);
  // The blanks around the text must survive, because they are part of what gets compressed.
  EXPECT_EQ(compress.text, " in the ");

  // Without a text the field is empty rather than holding "", so a caller can tell a missing text
  // from an empty one.
  const auto fromInput = std::get<CompressCommand>(ParseArguments({"compress"}));
  EXPECT_FALSE(fromInput.text);
  EXPECT_FALSE(fromInput.source.rom);
  EXPECT_FALSE(fromInput.json);

  // After "--" a word is text even when it begins with a dash; without it "-5 --help" would be
  // open to being read as an option.
  const auto dashText = std::get<CompressCommand>(ParseArguments({"compress", "--", "-5 --help"}));
  EXPECT_EQ(dashText.text, "-5 --help");

  const auto shortest = std::get<CompressCommand>(ParseArguments({"compress", "--shortest"}));
  EXPECT_TRUE(shortest.shortest);
  EXPECT_FALSE(compress.shortest);

  const auto decompress = std::get<DecompressCommand>(
      ParseArguments({"decompress", "--rom", "game.smc", "--json", "[78][99]"}));
  EXPECT_EQ(decompress.source.rom, std::filesystem::path("game.smc"));
  EXPECT_TRUE(decompress.json);
  EXPECT_EQ(decompress.codes, "[78][99]");
  EXPECT_FALSE(std::get<DecompressCommand>(ParseArguments({"decompress"})).codes);

  // An option may stand before the command, and its value may follow "=" in the same word, blanks
  // included.
  const auto dictionary =
      std::get<DictionaryCommand>(ParseArguments({"--json", "dictionary", "--rom=a b.smc"}));
  EXPECT_EQ(dictionary.source.rom, std::filesystem::path("a b.smc"));
  EXPECT_TRUE(dictionary.json);

  EXPECT_TRUE(std::get<CompressCommand>(ParseArguments({"compress", "--codes"})).codes);
  EXPECT_FALSE(compress.codes);
  // The same word --codes fills a different field here: passGroups for decompress, codes for the
  // other commands.
  EXPECT_TRUE(std::get<DecompressCommand>(ParseArguments({"decompress", "--codes"})).passGroups);

  const auto usage = std::get<EntryUsageCommand>(ParseArguments(
      {"usage", "--rom", "game.smc", "--shortest", "--codes", "--json", "a.txt", "-", "b.txt"}));
  EXPECT_EQ(usage.source.rom, std::filesystem::path("game.smc"));
  EXPECT_TRUE(usage.shortest && usage.codes && usage.json);
  // The files keep their given order, and "-" stays among them as an ordinary path at this stage.
  EXPECT_EQ(usage.files, (std::vector<std::filesystem::path>{"a.txt", "-", "b.txt"}));
  EXPECT_TRUE(std::get<EntryUsageCommand>(ParseArguments({"usage"})).files.empty());

  const auto fit =
      std::get<FitCommand>(ParseArguments({"fit", "--rom", "game.smc", "--keep", "[15 01],[16 20]",
                                           "--greedy", "--codes", "a.txt", "b.txt"}));
  EXPECT_EQ(fit.rom, std::filesystem::path("game.smc"));
  EXPECT_EQ(fit.keep, "[15 01],[16 20]");
  EXPECT_TRUE(fit.greedy && fit.codes && !fit.force);
  EXPECT_EQ(fit.files, (std::vector<std::filesystem::path>{"a.txt", "b.txt"}));
  // Zero marks a thread count that was not given. It cannot be confused with a request, because
  // "--threads 0" is refused.
  EXPECT_EQ(fit.threads, 0u);
  EXPECT_FALSE(fit.thorough);
  EXPECT_TRUE(
      std::get<FitCommand>(ParseArguments({"fit", "--rom", "g.smc", "--thorough"})).thorough);
  EXPECT_TRUE(std::get<FitCommand>(ParseArguments({"fit", "--ccs", "--thorough", "--rom", "g.smc",
                                                   "--threads", "2", "m"}))
                  .thorough);
  EXPECT_EQ(
      std::get<FitCommand>(ParseArguments({"fit", "--rom", "g.smc", "--threads", "3"})).threads,
      3u);
  // 256 is the highest count accepted, here in the "=" form; the refusals below include 257, just
  // past it.
  EXPECT_EQ(
      std::get<FitCommand>(ParseArguments({"fit", "--ccs", "--rom", "g.smc", "--threads=256", "m"}))
          .threads,
      256u);

  // Asking for help wins over the command named before it, and neither help nor version needs a
  // command.
  EXPECT_TRUE(std::holds_alternative<HelpCommand>(ParseArguments({"compress", "--help"})));
  EXPECT_TRUE(std::holds_alternative<HelpCommand>(ParseArguments({"-h"})));
  EXPECT_TRUE(std::holds_alternative<VersionCommand>(ParseArguments({"--version"})));
}

TEST(TarvexArguments, RefusesWhatItCannotRead) {
  // Several cases sit on the edge of a rule. "--rom=" and "--threads=" count as having no value,
  // just like the bare option at the end. A thread count must be plain digits without padding:
  // "0004", "+4", " 4" and "4x" are refused although a lenient number reader would take 4 from
  // each. Options known to the parser are still refused when they come with the wrong command, and
  // the message then names the commands they belong to.
  const struct {
    std::vector<std::string> words;
    std::string message;
  } cases[] = {
      {{}, "no command given"},
      {{"squash"}, "unknown command squash"},
      {{"compress", "--fast"}, "unknown option --fast"},
      {{"compress", "--rom"}, "--rom needs a file"},
      {{"compress", "--rom="}, "--rom needs a file"},
      {{"compress", "--force", "x"}, "--force goes with --rom"},
      {{"compress", "a", "b"}, "compress takes one text; quote it to keep its blanks together"},
      {{"dictionary", "a"}, "dictionary takes no text"},
      {{"decompress", "[15", "01]"},
       "decompress takes one code text; quote it or leave out the blanks"},
      {{"decompress", "--shortest"}, "--shortest goes with compress or usage"},
      {{"dictionary", "--shortest"}, "--shortest goes with compress or usage"},
      {{"fit", "a.txt"}, "fit needs --rom: it fits the entries of a ROM image"},
      {{"fit", "--rom", "g.smc", "--json"},
       "fit prints its entries as vesplin-cli list does; --json does not go with it"},
      {{"compress", "--greedy"}, "--keep and --greedy go with fit"},
      {{"usage", "--keep", "[15 01]"}, "--keep and --greedy go with fit"},
      {{"dictionary", "--codes"}, "--codes goes with compress, decompress, usage or fit"},
      {{"fit", "--rom", "g.smc", "--threads"}, "--threads needs a number from 1 to 256"},
      {{"fit", "--rom", "g.smc", "--threads="}, "--threads needs a number from 1 to 256"},
      {{"fit", "--rom", "g.smc", "--threads", "0"}, "--threads needs a number from 1 to 256"},
      {{"fit", "--rom", "g.smc", "--threads", "257"}, "--threads needs a number from 1 to 256"},
      {{"fit", "--rom", "g.smc", "--threads", "0004"}, "--threads needs a number from 1 to 256"},
      {{"fit", "--rom", "g.smc", "--threads", "4x"}, "--threads needs a number from 1 to 256"},
      {{"fit", "--rom", "g.smc", "--threads", "+4"}, "--threads needs a number from 1 to 256"},
      {{"fit", "--rom", "g.smc", "--threads", " 4"}, "--threads needs a number from 1 to 256"},
      {{"usage", "--threads", "2"}, "--threads goes with fit"},
      {{"compress", "--ccs", "--threads", "2", "m"}, "--threads goes with fit"},
      {{"usage", "--thorough"}, "--thorough goes with fit"},
      {{"compress", "--ccs", "--thorough", "m"}, "--thorough goes with fit"},
  };
  for (const auto& c : cases) {
    const Arguments parsed = ParseArguments(c.words);
    // The ASSERT leaves the test at the first case that parses, because std::get on the next line
    // would throw. A wrong message alone does not stop the remaining cases.
    ASSERT_TRUE(std::holds_alternative<UsageError>(parsed)) << c.message;
    EXPECT_EQ(std::get<UsageError>(parsed).message, c.message);
  }
}

}  // namespace
}  // namespace tarvexcli
