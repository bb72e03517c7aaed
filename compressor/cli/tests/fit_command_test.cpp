// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/cli/fit_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "commandline/exit_status.h"
#include "compressor/fit/dictionary_fit.h"
#include "gametext/code_notation.h"
#include "gametext/tests/support/smc_image_builder.h"
#include "gametext/tests/support/temporary_folder.h"
#include "housewords/json_string.h"

namespace tarvexcli {
namespace {

using testsupport::SmcImageBuilder;
using testsupport::TemporaryFolder;

// What one call of RunFit gave back: its exit code and the two streams it wrote.
struct FitRun {
  int exitCode;
  std::string out;
  std::string err;
};

// Calls RunFit within the test process, with string streams in place of the console. A command
// without files reads its script from the input given here.
FitRun Fit(const FitCommand& command, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  // The reporter writes to the same stream that RunFit is given, so the err text holds the
  // messages of both in the order they came.
  const commandline::Reporter reporter("tarvex-cli", err);
  const int exitCode = RunFit(command, in, out, err, reporter, false);
  return {exitCode, out.str(), err.str()};
}

// Does not create folders, so a test that writes into a subfolder has to make it first.
std::filesystem::path WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

// The listing read back: entry and text, as vesplin-cli apply reads it.
std::vector<std::pair<std::size_t, std::string>> ReadListing(const std::string& listing) {
  // Splits each line into a code, a tab and a JSON string. The line [15 0A], tab, "the" has a code
  // of 7 characters, the tab at position 7 and the text from position 8, and gives entry 10 with
  // the text the.
  std::vector<std::pair<std::size_t, std::string>> entries;
  std::istringstream lines(listing);
  for (std::string line; std::getline(lines, line);) {
    const auto code = gametext::ReadCode(line);
    EXPECT_TRUE(code && code->IsDictionaryCode()) << line;
    EXPECT_EQ(line.substr(code->length, 1), "\t") << line;
    const auto text = housewords::ReadJsonString(line.substr(code->length + 1));
    EXPECT_TRUE(std::holds_alternative<std::string>(text)) << line;
    entries.emplace_back(gametext::IndexOfCode({code->first, code->second}),
                         std::get<std::string>(text));
  }
  return entries;
}

// "Would you like to" comes back in three of the four lines, which gives the fit something worth
// an entry. Each line ends in a line feed, the last one too, and the tests count on that.
const std::string kScript =
    "Hello, Ness. Would you like to save your game?\n"
    "Ness, you are the chosen one. Would you like to rest?\n"
    "The town of Onett is quiet tonight, Ness.\n"
    "Would you like to hear the news? The meteor fell!\n";

// The builder's image: entry i holds "e<i>", so entries 10 to 767 are slots
// of 3 and 4 bytes.
TEST(FitCommand, ProposesSlotFillingEntriesInCodeOrderThatGiveTheReportedSize) {
  // Runs the fit for each encoder, applies the proposal to a copy of the image's table and
  // measures the script anew, so the sizes in the summary are checked against sizes worked out
  // here.
  TemporaryFolder folder;
  const SmcImageBuilder builder = SmcImageBuilder().EntryText(40, "zzz").EntryText(41, "the");
  const auto rom = builder.WriteTo(folder / "game.smc");
  const auto script = WriteText(folder / "script.txt", kScript);
  std::vector<std::string> lines;
  std::istringstream reader(kScript);
  for (std::string line; std::getline(reader, line);) {
    lines.push_back(line);
  }
  for (const bool greedy : {false, true}) {
    FitCommand command;
    command.rom = rom;
    // Hexadecimal 28 and 29 are 40 and 41, the two entries set above. Keeping them leaves 756 of
    // the 758 free entries, the number the summary must give.
    command.keep = "[15 28], [15 29]";
    command.greedy = greedy;
    command.files = {script};
    const FitRun run = Fit(command);
    ASSERT_EQ(run.exitCode, commandline::kExitSuccess) << run.err;

    // Starts as the image's own entries and takes on the proposed ones in the loop below.
    gametext::CompressionTable table = builder.ExpectedTable();
    const auto entries = ReadListing(run.out);
    ASSERT_FALSE(entries.empty());
    std::size_t previous = 0;
    for (const auto& [index, text] : entries) {
      // Strictly rising numbers show the order and also rule out an entry proposed twice; as the
      // comparison starts from 0, entry 0 cannot appear either.
      EXPECT_GT(index, previous);
      previous = index;
      EXPECT_GE(index, 10u);
      EXPECT_NE(index, 40u);
      EXPECT_NE(index, 41u);
      // table still holds the image's text for this entry here, so this compares the new text with
      // the slot it must fill. The entry is replaced only afterwards, as the other way round the
      // text would be compared with itself.
      EXPECT_EQ(text.size(), table[index].size()) << index;
      EXPECT_NE(text, "the") << "repeats a kept entry";
      table[index] = text;
    }
    // What compressing the script with the changed image would give.
    using compressor::EncodedRunsSize;
    using compressor::EncoderKind;
    // Asks the builder for a fresh table, because the other one now holds the proposal.
    const gametext::CompressionTable image = builder.ExpectedTable();
    const auto before = EncodedRunsSize(lines, image, EncoderKind::kShortest);
    const auto after = EncodedRunsSize(lines, table, EncoderKind::kShortest);
    const auto greedyBefore = EncodedRunsSize(lines, image, EncoderKind::kGreedy);
    const auto greedyAfter = EncodedRunsSize(lines, table, EncoderKind::kGreedy);
    // Only the encoder the fit was made for has to gain. The other one's sizes are reported but
    // may go either way.
    EXPECT_LT(greedy ? greedyAfter : after, greedy ? greedyBefore : before);
    // The four line feeds are taken off the script's length, since they part lines and are not
    // characters of the text.
    EXPECT_EQ(run.err, "tarvex-cli: Fitted to 4 lines (" + std::to_string(kScript.size() - 4) +
                           " characters); " + std::to_string(entries.size()) +
                           " of 756 free entries change.\n"
                           "tarvex-cli: Fewest bytes: " +
                           std::to_string(before) + " bytes with the image's dictionary, " +
                           std::to_string(after) +
                           " with the proposal.\n"
                           "tarvex-cli: Greedy: " +
                           std::to_string(greedyBefore) + " bytes with the image's dictionary, " +
                           std::to_string(greedyAfter) + " with the proposal.\n");

    // The same input, the same proposal.
    EXPECT_EQ(Fit(command).out, run.out);
  }
}

// The summary without the progress lines, which come by the clock.
std::string WithoutProgress(const std::string& err) {
  // How many progress lines appear depends on how long the run takes, so they are dropped before
  // two runs are compared. getline removes the line feed, which is put back on each line kept.
  std::istringstream lines(err);
  std::string kept;
  for (std::string line; std::getline(lines, line);) {
    if (line.find(": fitting: ") == std::string::npos) {
      kept += line + "\n";
    }
  }
  return kept;
}

// Takes the result on one thread as the reference and compares the proposal and the summary on 2,
// 3 and 8 threads with it, once for a plain script and once for a folder of modules.
TEST(FitCommand, GivesTheSameProposalAndSummaryForEveryNumberOfThreads) {
  TemporaryFolder folder;
  const auto rom = SmcImageBuilder().EntryText(41, "the").WriteTo(folder / "game.smc");
  std::string script;
  std::string module;
  const std::vector<std::string> names = {"Tomas", "Lira", "Benno", "Kip"};
  // Gives 1200 script lines and 600 module lines. The names come round every four, so phrases
  // repeat, while the counter keeps lines from being all alike, which gives the threads many
  // candidates to weigh.
  for (std::size_t k = 0; k < 600; ++k) {
    const std::string& name = names[k % names.size()];
    script += "@Hello, " + name + ".[03] Would you like to save?[1C 02 01]\n";
    script += "the town of " + name + "[15 29] is quiet tonight, " + std::to_string(k) + "\n";
    module += "\"@Where are you going, " + name + "?[03] It's only " + std::to_string(k % 50) +
              " dollars.\" next\n";
  }
  // One line far longer than the others, with a single letter repeated, so the threads' work is
  // uneven and very many positions look the same.
  script += std::string(3000, 'a') + " one long line\n";
  const auto scriptFile = WriteText(folder / "script.txt", script);
  std::filesystem::create_directories(folder / "m");
  WriteText(folder / "m" / "a.ccs", module);
  for (const bool ccs : {false, true}) {
    FitCommand command;
    command.rom = rom;
    command.codes = true;
    command.ccs = ccs;
    command.files = {ccs ? folder / "m" : scriptFile};
    command.threads = 1;
    const FitRun one = Fit(command);
    ASSERT_EQ(one.exitCode, commandline::kExitSuccess) << one.err;
    // Two empty proposals would agree whatever the threads did, so the reference must hold at
    // least one entry.
    ASSERT_FALSE(ReadListing(one.out).empty());
    for (const std::size_t threads : std::vector<std::size_t>{2, 3, 8}) {
      command.threads = threads;
      const FitRun many = Fit(command);
      EXPECT_EQ(many.exitCode, one.exitCode);
      EXPECT_EQ(many.out, one.out) << threads << " threads";
      EXPECT_EQ(WithoutProgress(many.err), WithoutProgress(one.err)) << threads << " threads";
    }
  }
}

// The size after "Fewest bytes: ... bytes with the image's dictionary, ".
std::uint64_t FewestBytesWithProposal(const std::string& err) {
  const std::string before = "bytes with the image's dictionary, ";
  const std::size_t line = err.find("Fewest bytes: ");
  const std::size_t at = err.find(before, line);
  EXPECT_NE(at, std::string::npos) << err;
  return at == std::string::npos ? 0 : std::stoull(err.substr(at + before.size()));
}

// On slots of many sizes, as a real image has, where the longer search finds
// more than the fit.
TEST(FitCommand, SearchesLongerToTheSameProposalOnAnyThreadsAndSmaller) {
  TemporaryFolder folder;
  SmcImageBuilder image;
  // Gives entries 10 to 199 lengths from 3 to 14: entry 12 gets 3 and entry 23 gets 14. The
  // builder's usual texts have only 3 or 4 characters, which leaves a longer search little to
  // choose from.
  for (std::size_t index = 10; index < 200; ++index) {
    image.EntryText(index, std::string(3 + index % 12, 'z'));
  }
  const auto rom = image.WriteTo(folder / "game.smc");
  std::string script;
  const std::vector<std::string> names = {"Tomas", "Lira", "Benno", "Kip"};
  const std::vector<std::string> places = {"the old mill", "Cobble Street", "Port Aven"};
  // The names and places run at different steps: the place in the second line changes only every
  // third round. Pairs therefore vary while the phrases round them stay the same.
  for (std::size_t k = 0; k < 400; ++k) {
    script += "@Hello, " + names[k % names.size()] + ".[03] Is " + places[k % places.size()] +
              " far?[1C 02 01]\n";
    script += "@" + names[k * 7 % names.size()] + " went to " + places[k / 3 % places.size()] +
              " " + std::to_string(k % 40) + " days ago.[13][02]\n";
  }
  const auto scriptFile = WriteText(folder / "script.txt", script);
  FitCommand command;
  command.rom = rom;
  command.codes = true;
  command.files = {scriptFile};
  command.threads = 1;
  // The same command runs once before thorough is set, as the size to beat.
  const FitRun quick = Fit(command);
  ASSERT_EQ(quick.exitCode, commandline::kExitSuccess) << quick.err;
  command.thorough = true;
  const FitRun one = Fit(command);
  ASSERT_EQ(one.exitCode, commandline::kExitSuccess) << one.err;
  // Strictly fewer bytes: a longer search that only equalled the quick one would fail here.
  EXPECT_LT(FewestBytesWithProposal(one.err), FewestBytesWithProposal(quick.err));
  command.threads = 3;
  const FitRun three = Fit(command);
  EXPECT_EQ(three.out, one.out);
  EXPECT_EQ(WithoutProgress(three.err), WithoutProgress(one.err));
}

TEST(FitCommand, LeavesOutAndCountsLinesWithCharactersWithoutCodes) {
  TemporaryFolder folder;
  const auto rom = SmcImageBuilder().WriteTo(folder / "game.smc");
  FitCommand command;
  command.rom = rom;
  const FitRun run = Fit(command, kScript + "Fish & chips\nWould you like fish {and} chips?\n");
  // The run counts as refused although a proposal is printed: the good lines are still fitted, and
  // the exit code says that some were left out.
  EXPECT_EQ(run.exitCode, commandline::kExitRefused);
  EXPECT_FALSE(run.out.empty());
  EXPECT_NE(run.err.find("tarvex-cli: -:5: Character \"&\" at position 6 has no game code.\n"
                         "tarvex-cli: -:6: Character \"{\" at position 21 has no game code.\n"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("Fitted to 4 lines"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("tarvex-cli: 2 lines were refused and left out.\n"), std::string::npos)
      << run.err;
}

TEST(FitCommand, ControlCodesCutTheTextKeepTheEntriesTheyNameAndCountTheirBytes) {
  TemporaryFolder folder;
  const SmcImageBuilder builder = SmcImageBuilder();
  const auto rom = builder.WriteTo(folder / "game.smc");
  FitCommand command;
  command.rom = rom;
  command.codes = true;
  // The first two lines have 14 + 9 and 23 characters, 46 in all, and groups of 1, 2 and 3 bytes,
  // 6 in all. The third line has a bracket that never closes, so it is refused and adds to neither
  // sum.
  const std::string script =
      "Would you like[03] to save?[15 0C]\nWould you like to rest?[1C 02 01]\nHi[1c\n";
  const FitRun run = Fit(command, script);
  EXPECT_EQ(run.exitCode, commandline::kExitRefused);
  for (const auto& [index, text] : ReadListing(run.out)) {
    // The script itself uses [15 0C], which is entry 12. Giving that entry a new text would change
    // what the script says there, so it must not be proposed, even without a keep list.
    EXPECT_NE(index, 12u);
  }
  EXPECT_NE(run.err.find("tarvex-cli: -:3: "), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("Fitted to 2 lines (46 characters, 6 bytes of control codes)"),
            std::string::npos)
      << run.err;
}

TEST(FitCommand, NoProposedTextHoldsTextFromBothSidesOfAControlCode) {
  TemporaryFolder folder;
  const auto rom = SmcImageBuilder().WriteTo(folder / "game.smc");
  FitCommand command;
  command.rom = rom;
  command.codes = true;
  // Read across its groups, the line's commonest phrases would be "abcd",
  // "bcde" and the like; cut at them, its pieces of two characters fill no
  // slot of three or four bytes, and only the words at the end do.
  const std::vector<std::string> pieces = {"ab", "cd", "ef", " and then some"};
  std::string script;
  for (int line = 0; line < 12; ++line) {
    script += "ab[03]cd[10 05]ef[1C 02 01] and then some\n";
  }
  const FitRun run = Fit(command, script);
  ASSERT_EQ(run.exitCode, commandline::kExitSuccess) << run.err;
  const auto entries = ReadListing(run.out);
  // Without this an empty proposal would pass, as the loop below would have nothing to look at.
  ASSERT_FALSE(entries.empty());
  for (const auto& entry : entries) {
    const std::string& text = entry.second;
    // "the" is found in the last piece. A text such as "bcd" would cross the [03] and is found in
    // none.
    EXPECT_TRUE(std::any_of(
        pieces.begin(), pieces.end(),
        [&](const std::string& piece) { return piece.find(text) != std::string::npos; }))
        << gametext::DictionaryCodeText(entry.first) << " " << text;
  }
}

// A code names an entry as vesplin-cli set reads one. Of the builder's image,
// entries 10 to 767 are the 758 free ones.
TEST(FitCommand, KeepTakesCodesWithOrWithoutBracketsButNeverEntryZero) {
  TemporaryFolder folder;
  const auto rom = SmcImageBuilder().WriteTo(folder / "game.smc");
  // Mixes a code without brackets in small letters with one in brackets, one to a line, where the
  // list on the command line uses commas.
  const auto keepFile = WriteText(folder / "keep.txt", "15 0a\n[16 20]\n");
  // [16 20] is entry 256 + 32 = 288, and codes from 15 to 17 cover the 768 entries. So 14 FF and
  // [18 01] lie just outside, and [15 00] is entry zero. The other refused forms have a bracket
  // without its partner, a letter too many or no space between the bytes.
  const struct {
    std::string keep;
    std::vector<std::size_t> kept;  // none: refused
  } cases[] = {
      {"[15 0A]", {10}},
      {"15 0A", {10}},
      {"[15 0a]", {10}},
      {"15 0a", {10}},
      {" 15 0a , [16 20] ", {10, 288}},
      {"@" + keepFile.string(), {10, 288}},
      {"[15 00]", {}},
      {"15 00", {}},
      {"[18 01]", {}},
      {"14 FF", {}},
      {"[15 0A]x", {}},
      {"15 0Ax", {}},
      {"[15 0A", {}},
      {"15 0A]", {}},
      {"150A", {}},
  };
  for (const auto& c : cases) {
    FitCommand command;
    command.rom = rom;
    command.keep = c.keep;
    const FitRun run = Fit(command, kScript);
    // A refused keep list is a usage error. The message quotes the argument as it was given, and
    // nothing is printed as a proposal.
    if (c.kept.empty()) {
      EXPECT_EQ(run.exitCode, commandline::kExitUsage) << c.keep;
      EXPECT_EQ(run.out, "") << c.keep;
      EXPECT_EQ(run.err, "tarvex-cli: --keep: " + housewords::JsonString(c.keep) +
                             " is not a dictionary code such as [15 01].\n");
      continue;
    }
    ASSERT_EQ(run.exitCode, commandline::kExitSuccess) << c.keep << ": " << run.err;
    // Each entry kept takes one from the 758 free ones: 757 for a single code, 756 for the pair.
    // This shows that the list was understood even when the fit would not have touched those
    // entries.
    EXPECT_NE(run.err.find(" of " + std::to_string(758 - c.kept.size()) + " free entries change."),
              std::string::npos)
        << c.keep << ": " << run.err;
    // The count shows how many entries are kept; this shows that they are the right ones.
    for (const auto& entry : ReadListing(run.out)) {
      EXPECT_EQ(std::count(c.kept.begin(), c.kept.end(), entry.first), 0) << c.keep;
    }
  }
}

TEST(FitCommand, RefusesWithoutPrintingAProposal) {
  // Gathers the inputs that must end without a proposal: scripts with nothing to fit, an image
  // that is turned down, keep lists that do not read as codes and a script that does not exist.
  TemporaryFolder folder;
  const auto rom = SmcImageBuilder().WriteTo(folder / "game.smc");
  const auto badRom = SmcImageBuilder().TestByte(0x2A).WriteTo(folder / "bad.smc");
  const auto keepFile = WriteText(folder / "keep.txt", "[15 01]\n\n[16 20]\n[19 00]\n");
  struct Case {
    std::string name;
    FitCommand command;
    std::string input;
    int exitCode;
    std::string errPart;
  };
  // The braces fill FitCommand by position, the image first, the keep list third and the files
  // last, so these lines depend on the order of its fields.
  FitCommand empty{rom, false, std::nullopt, false, false, {}};
  FitCommand refusedImage{badRom, false, std::nullopt, false, false, {}};
  // The first code is good and the second is not. The message quotes only the bad one, not the
  // whole list.
  FitCommand badKeep{rom, false, std::string("[15 01],[15]"), false, false, {}};
  FitCommand badKeepFile{rom, false, "@" + keepFile.string(), false, false, {}};
  FitCommand missingScript{rom, false, std::nullopt, false, false, {folder / "none.txt"}};
  // A script whose lines are all refused ends with the same message as an empty one. Bad keep
  // lists give the usage exit code, while a bad image or script gives the refused one.
  const std::vector<Case> cases = {
      {"empty script", empty, "\n\n", commandline::kExitRefused,
       "tarvex-cli: The script holds no text to fit the dictionary to.\n"},
      {"only refused lines", empty, "&\n", commandline::kExitRefused,
       "tarvex-cli: The script holds no text to fit the dictionary to.\n"},
      {"refused image", refusedImage, kScript, commandline::kExitRefused, "test byte"},
      {"malformed keep list", badKeep, kScript, commandline::kExitUsage,
       "tarvex-cli: --keep: \"[15]\" is not a dictionary code such as [15 01].\n"},
      {"malformed keep file", badKeepFile, kScript, commandline::kExitUsage,
       ":4: \"[19 00]\" is not a dictionary code such as [15 01].\n"},
      {"missing script", missingScript, "", commandline::kExitRefused, "none.txt"},
  };
  for (const Case& c : cases) {
    // Cases that name no file read their script from the input, and each case must leave standard
    // output empty.
    const FitRun run = Fit(c.command, c.input);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.name;
    EXPECT_EQ(run.out, "") << c.name;
    EXPECT_NE(run.err.find(c.errPart), std::string::npos) << c.name << ": " << run.err;
  }
}

}  // namespace
}  // namespace tarvexcli
