// SPDX-License-Identifier: GPL-3.0-or-later
// The window's figures, proposal and saved files are the command line's, for
// the same image, files and options: each is held against tarvex-cli itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "compressor/cli/tarvex_cli.h"
#include "compressor/dictionary/dictionary.h"
#include "compressor/fit/dictionary_fit.h"
#include "gametext/code_notation.h"
#include "gametext/tests/support/smc_image_builder.h"
#include "gametext/tests/support/temporary_folder.h"
#include "housewords/json_string.h"
#include "scriptjobs/compressed_script.h"
#include "scriptjobs/image_dictionary.h"
#include "scriptjobs/prepared_fit.h"
#include "scriptjobs/proposal_text.h"
#include "scriptjobs/script_source.h"
#include "scriptjobs/usage_tally.h"
#include "systemtext/utf8_path.h"

namespace scriptjobs {
namespace {

using compressor::EncoderKind;
using testsupport::SmcImageBuilder;
using testsupport::TemporaryFolder;

// Runs tarvex-cli in-process on string streams and holds its output, messages and exit code
// against what the scriptjobs calls return for the same image and scripts. Each test first has
// MakeFixture write a small image and two script files, and reads everything else from that
// fixture. OptionWords turns a pair of options into the command's words, while the same pair goes
// straight to the scriptjobs call. Where that call returns figures instead of text, the test
// rebuilds the printed lines before comparing.
struct CliRun {
  int exitCode;
  std::string out;
  std::string err;
};

CliRun TarvexCli(const std::vector<std::string>& words, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  const int exitCode = tarvexcli::RunTarvexCli(words, in, out, err);
  return {exitCode, out.str(), err.str()};
}

// Two files: phrases the dictionary holds, control codes (one naming an
// entry), a line refused for a character without a code, one for a broken
// group, and a CRLF line.
const std::string kFirstScript =
    "Hello, Ness. Would you like to save the game?[03][00]\n"
    "The town of Onett is quiet tonight.[15 2A] Ness!\r\n"
    "A snowman \xE2\x98\x83 waits.\n"
    "\n"
    "Would you like to hear the news?[1C 02 01]\n";
// The last line has no line break, so the end of the file has to close it.
const std::string kSecondScript =
    "the town, the town, the meteor fell on the town[13\n"
    "Ness, you are the chosen one. Would you like to rest?";

// The scripts are held as bytes already read, so the window's side works from memory, while usage
// and fit get the paths and read the same files from disk.
struct Fixture {
  TemporaryFolder folder;
  std::filesystem::path rom;
  std::vector<ScriptText> scripts;
  compressor::RomDictionary dictionary;
};

std::vector<std::string> Paths(const Fixture& fixture) {
  std::vector<std::string> paths;
  for (const ScriptText& script : fixture.scripts) {
    paths.push_back(systemtext::Utf8FromPath(script.path));
  }
  return paths;
}

// Returns void and fills a reference because a failing ASSERT_TRUE leaves its function with a bare
// return, which a function returning a Fixture could not compile.
void MakeFixture(Fixture& fixture) {
  fixture.rom = SmcImageBuilder()
                    .EntryText(40, "the ")
                    .EntryText(41, "you ")
                    .EntryText(42, "Ness")
                    .EntryText(43, "ould")
                    .WriteTo(fixture.folder / "game.smc");
  for (const auto& [name, text] :
       {std::pair{"first.txt", kFirstScript}, std::pair{"second.txt", kSecondScript}}) {
    const std::filesystem::path path = fixture.folder / name;
    // Binary mode keeps \n and \r\n as written on every platform. The unnamed stream closes at the
    // end of this statement, so the bytes are on disk before ReadScriptText opens the file.
    std::ofstream(path, std::ios::binary) << text;
    auto read = ReadScriptText(path);
    ASSERT_TRUE(std::holds_alternative<ScriptText>(read));
    fixture.scripts.push_back(std::get<ScriptText>(std::move(read)));
  }
  auto image = ReadImageDictionary(fixture.rom, false);
  ASSERT_TRUE(std::holds_alternative<ImageDictionaryRead>(image));
  fixture.dictionary = std::get<ImageDictionaryRead>(std::move(image)).dictionary;
}

// What `usage` prints for rows and figures, and says of refused lines.
CliRun AsPrinted(const ScriptUsage& usage, const compressor::Dictionary& dictionary) {
  // One refused line is enough to make the exit code 1, though the rows and figures are still
  // printed.
  CliRun run{usage.figures.refusedLines == 0 ? 0 : 1, "", ""};
  for (const scriptjobs::EntryUsageRow& row : usage.rows) {
    run.out += gametext::DictionaryCodeText(row.index) + "\t" + std::to_string(row.uses) + "\t" +
               std::to_string(row.saved) + "\t" +
               housewords::JsonString(dictionary.Table()[row.index]) + "\n";
  }
  run.out += std::to_string(usage.figures.lines) + " lines, " +
             std::to_string(usage.figures.characters) + " characters, " +
             std::to_string(usage.figures.bytes) + " bytes encoded, " +
             std::to_string(usage.figures.neverUsed) + " entries never used\n";
  for (const std::string& refused : usage.refusedText) {
    run.err += "tarvex-cli: " + refused + "\n";
  }
  return run;
}

struct Options {
  bool codes;
  EncoderKind encoding;
};
// All four pairings of codes on or off with either encoder; the loops below run each of them.
const Options kOptions[] = {{true, EncoderKind::kShortest},
                            {true, EncoderKind::kGreedy},
                            {false, EncoderKind::kShortest},
                            {false, EncoderKind::kGreedy}};

// The commands differ in their default encoder: usage and compress need a word for the shortest
// one, fit needs a word for the greedy one. So codes with kShortest gives "fit --codes" but "usage
// --codes --shortest", and no codes with kGreedy gives "fit --greedy" but plain "usage".
std::vector<std::string> OptionWords(const std::string& command, const Options& options) {
  std::vector<std::string> words{command};
  if (options.codes) {
    words.push_back("--codes");
  }
  if (options.encoding == EncoderKind::kShortest) {
    // For fit the shortest encoder needs no word, so an empty one is pushed here and erased below,
    // before it could reach the command as an argument.
    words.push_back(command == "fit" ? "" : "--shortest");
  } else if (command == "fit") {
    words.push_back("--greedy");
  }
  std::erase(words, "");
  return words;
}

TEST(SameAsCommandLine, UsageRowsFiguresAndRefusedLines) {
  Fixture fixture;
  MakeFixture(fixture);
  const compressor::Dictionary dictionary(fixture.dictionary.table);
  for (const Options& options : kOptions) {
    std::vector<std::string> words = OptionWords("usage", options);
    words.insert(words.end(), {"--rom", systemtext::Utf8FromPath(fixture.rom)});
    for (const std::string& path : Paths(fixture)) {
      words.push_back(path);
    }
    const CliRun cli = TarvexCli(words);
    const CliRun window =
        AsPrinted(std::get<ScriptUsage>(ScriptSource::HeldScripts(fixture.scripts)
                                            .Usage(dictionary, options.encoding, options.codes)),
                  dictionary);
    EXPECT_EQ(window.out, cli.out) << words[1];
    EXPECT_EQ(window.err, cli.err) << words[1];
    EXPECT_EQ(window.exitCode, cli.exitCode) << words[1];
    // The fixture has refused lines under every pairing; without this check, two empty error texts
    // would also count as equal.
    EXPECT_NE(cli.err, "");
  }
}

TEST(SameAsCommandLine, ProposalAndTableOfAFitWithKeptEntries) {
  Fixture fixture;
  MakeFixture(fixture);
  // The same two entries are named to the command in hexadecimal codes: 40 is 0x28, hence [15 28],
  // and 200 is 0xC8, hence [15 C8]. Change both places together.
  const std::set<std::size_t> kept{40, 200};
  for (const Options& options : kOptions) {
    auto prepared = ScriptSource::HeldScripts(fixture.scripts)
                        .PrepareFit(fixture.dictionary, options.codes, options.encoding, kept);
    ASSERT_TRUE(std::holds_alternative<PreparedFit>(prepared));
    const PreparedFit& fit = std::get<PreparedFit>(prepared);
    // The window's fit, like the command's without --threads, uses every core.
    EXPECT_EQ(fit.request.threads, 0U);
    const compressor::FitResult result = compressor::FitDictionary(fit.request);
    const auto proposal = scriptjobs::ChangedEntries(fit.request.table, result.table);
    // An empty proposal would let the list comparison below pass without comparing a single entry.
    ASSERT_FALSE(proposal.empty());

    std::vector<std::string> words = OptionWords("fit", options);
    words.insert(words.end(),
                 {"--keep", "[15 28],[15 C8]", "--rom", systemtext::Utf8FromPath(fixture.rom)});
    for (const std::string& path : Paths(fixture)) {
      words.push_back(path);
    }
    const CliRun list = TarvexCli(words);
    EXPECT_EQ(ProposalListText(proposal), list.out);
    // The order matters, as the text is compared whole: refused lines come first, then the
    // summary's sentences, each with the command's prefix.
    std::string said;
    for (const std::string& refused : fit.refusedText) {
      said += "tarvex-cli: " + refused + "\n";
    }
    for (const std::string& sentence : fit.summary.Sentences(proposal.size(), result)) {
      said += "tarvex-cli: " + sentence + "\n";
    }
    EXPECT_EQ(said, list.err);

    // Added only after the list run, so that the second run differs from it in this word alone.
    words.push_back("--as-table");
    EXPECT_EQ(ProposalTableText(fixture.rom, fixture.dictionary, result.table),
              TarvexCli(words).out);
  }
}

TEST(SameAsCommandLine, AScriptWithoutTextIsNoFit) {
  Fixture fixture;
  MakeFixture(fixture);
  // Built in memory; codes.txt is never written. With codes read, the first line holds nothing but
  // codes and the second is refused for its snowman, so no text is left to fit and exactly one
  // refusal is reported.
  const ScriptText onlyCodes{fixture.folder / "codes.txt", "[03][00]\n\xE2\x98\x83\n"};
  const auto prepared = ScriptSource::HeldScripts({onlyCodes})
                            .PrepareFit(fixture.dictionary, true, EncoderKind::kShortest, {});
  ASSERT_TRUE(std::holds_alternative<NoTextToFit>(prepared));
  EXPECT_EQ(std::get<NoTextToFit>(prepared).refusedText.size(), 1U);
}

TEST(SameAsCommandLine, CompressedScriptIsWhatCompressWrites) {
  Fixture fixture;
  MakeFixture(fixture);
  const compressor::Dictionary dictionary(fixture.dictionary.table);
  for (const Options& options : kOptions) {
    for (const ScriptText& script : fixture.scripts) {
      // compress gets no script path here: the script's bytes arrive on standard input, so each
      // script needs its own run.
      std::vector<std::string> words = OptionWords("compress", options);
      words.insert(words.end(), {"--rom", systemtext::Utf8FromPath(fixture.rom)});
      const CliRun cli = TarvexCli(words, script.bytes);
      const CompressedScript compressed = std::get<CompressedScript>(
          CompressScript(script, dictionary, options.encoding, options.codes));
      EXPECT_EQ(compressed.text, cli.out);
      // The exit code tells only whether some line was refused, not how many, so the two are
      // compared as yes or no.
      EXPECT_EQ(compressed.refusedLines > 0, cli.exitCode != 0);
    }
  }
  // Pins the count that the exit code cannot show: in the first script only the snowman line is
  // refused, while its bracketed codes, [15 2A] among them, are accepted.
  EXPECT_EQ(std::get<CompressedScript>(
                CompressScript(fixture.scripts[0], dictionary, EncoderKind::kShortest, true))
                .refusedLines,
            1U);
}

}  // namespace
}  // namespace scriptjobs
