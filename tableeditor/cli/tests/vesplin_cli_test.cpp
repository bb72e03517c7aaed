// SPDX-License-Identifier: GPL-3.0-or-later
// The built program, run end to end on fixture images.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "gametext/rom_layout.h"
#include "gametext/tests/support/run_program.h"
#include "gametext/tests/support/same_bytes.h"
#include "gametext/tests/support/same_bytes_assertion.h"
#include "gametext/tests/support/smc_image_builder.h"
#include "gametext/tests/support/temporary_folder.h"
#include "housewords/json_string.h"
#include "systemtext/utf8_path.h"

namespace {

using testsupport::ProgramRun;
using testsupport::ReadWholeFile;
using testsupport::RunProgram;
using testsupport::SameBytes;
using testsupport::SmcImageBuilder;
using testsupport::TemporaryFolder;

// Runs the built program to its end and returns its exit code, standard output and standard error.
// It gives the program no input text and leaves the privileges at their default, so a test that
// needs standard input, another user or a redirected output calls RunProgram or RunProgramIn
// itself.
ProgramRun Vesplin(const std::vector<std::string>& arguments) {
  return RunProgram(VESPLIN_CLI_PATH, arguments);
}

// Starts the image that the tests share, as a new builder on each call, so a test can chain
// further changes without touching another's. Each entry sits where some rule can be tested: " you
// " stands at both 1 and 256 to show which duplicate wins, 255 and 256 straddle a change of code
// page, 300 holds nothing, and 767 is the last. An entry not set here reads as "e" and its index,
// such as "e2" or "e512". A code is 15 hex plus index / 256, then index % 256: 301 = 256 + 45
// gives [16 2D].
SmcImageBuilder Fixture() {
  return SmcImageBuilder()
      .EntryText(1, " you ")
      .EntryText(255, "the ")
      .EntryText(256, " you ")
      .Entry(300, {})
      .Entry(301, {0x71, 0x5D, 0x72})
      .EntryText(767, "spi");
}

// Checks both list formats at their edges: the first lines, the step from one code page to the
// next, an empty entry, and the last line of a section.
TEST(VesplinCli, ListsSectionsWithCodesAndTexts) {
  TemporaryFolder folder;
  const auto rom = Fixture().WriteTo(folder / "g.smc");
  const ProgramRun all = Vesplin({"list", rom.string()});
  EXPECT_EQ(all.exitCode, 0);
  // Entries 1 to 767 take a line each. Entry 0 is part of the image but is not listed, so the
  // count is 767 and not 768.
  EXPECT_EQ(std::count(all.out.begin(), all.out.end(), '\n'), 767);
  EXPECT_TRUE(all.out.starts_with("[15 01]\t\" you \"\n[15 02]\t\"e2\"\n"));
  EXPECT_NE(all.out.find("\n[15 FF]\t\"the \"\n[16 00]\t\" you \"\n"), std::string::npos);
  // Entry 300 holds no characters and still gets its line, with an empty string. Entry 301 was set
  // by raw bytes, so "A-B" shows that 71, 5D and 72 are decoded.
  EXPECT_NE(all.out.find("\n[16 2C]\t\"\"\n[16 2D]\t\"A-B\"\n"), std::string::npos);

  const ProgramRun section = Vesplin({"list", rom.string(), "--section", "17", "--json"});
  EXPECT_EQ(section.exitCode, 0);
  EXPECT_TRUE(section.out.starts_with(
      "[\n  {\"index\": 512, \"code\": \"[17 00]\", \"text\": \"e512\"},\n"));
  EXPECT_TRUE(
      section.out.ends_with("  {\"index\": 767, \"code\": \"[17 FF]\", \"text\": \"spi\"}\n]\n"));
  // Section 17 holds 256 entries with a line each, and the opening and closing brackets add two:
  // 258.
  EXPECT_EQ(std::count(section.out.begin(), section.out.end(), '\n'), 258);
}

// A search compares the whole stored text, trailing blanks and letter case included, and answers
// with the lowest index. " you " is in entries 1 and 256, so [15 01] is expected.
TEST(VesplinCli, FindsTheLowestEqualEntryExactly) {
  TemporaryFolder folder;
  const auto rom = Fixture().WriteTo(folder / "g.smc");
  const struct {
    // The text is passed to find as it stands. "the" fails where "the " succeeds, since entry 255
    // holds four characters and find does not pad what it is given.
    std::string text;
    int exitCode;
    std::string out;
    std::string err;
  } cases[] = {
      {" you ", 0, "[15 01]\n", ""},
      {"the ", 0, "[15 FF]\n", ""},
      {"the", 1, "", "Entry not found\n"},
      {" ", 1, "", "Entry not found\n"},  // only entry 0 holds it
      {"SPI", 1, "", "Entry not found\n"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = Vesplin({"find", rom.string(), c.text});
    EXPECT_EQ(run.exitCode, c.exitCode) << c.text;
    EXPECT_EQ(run.out, c.out) << c.text;
    EXPECT_EQ(run.err, c.err) << c.text;
  }
}

// Windows passes arguments and names files in UTF-16; the programs must see the
// same UTF-8 words and find the same files as elsewhere.
TEST(VesplinCli, ImagesWithNonAsciiNamesAreListedFoundAndWritten) {
  TemporaryFolder folder;
  for (const char* name : {"caf\xC3\xA9.smc", "\xE5\x9C\xB0\xE7\x90\x83.smc"}) {
    SCOPED_TRACE(name);
    // The bytes of the name are turned into a path as UTF-8 and back again for the argument. Going
    // through path.string() instead would give the native narrow encoding on Windows, where these
    // names might not survive.
    const auto rom = Fixture().WriteTo(folder.Path() / systemtext::PathFromUtf8(name));
    const std::string argument = systemtext::Utf8FromPath(rom);
    EXPECT_TRUE(Vesplin({"list", "--section", "17", argument}).out.ends_with("[17 FF]\t\"spi\"\n"));
    EXPECT_EQ(Vesplin({"find", argument, "spi"}).out, "[17 FF]\n");
    // "and" has the three characters that entry 767 holds, so no blanks are added and the search
    // below can use the same word.
    const ProgramRun set = Vesplin({"set", argument, "[17 FF]", "and"});
    EXPECT_EQ(set.exitCode, 0) << set.err;
    EXPECT_EQ(Vesplin({"find", argument, "and"}).out, "[17 FF]\n");

    // The prefix gives a name that is not in the folder but still has the non-ASCII characters, so
    // the error message must print them correctly too.
    const std::string missing = systemtext::Utf8FromPath(
        folder.Path() / systemtext::PathFromUtf8(std::string("no-") + name));
    EXPECT_EQ(Vesplin({"list", missing}).err, "vesplin-cli: " + housewords::JsonString(missing) +
                                                  ": error 2: No such file or directory\n");
  }
}

// Compares the whole file, not just the entry, so a stray write elsewhere in the image would fail
// the test as well.
TEST(VesplinCli, SetWritesOnlyTheEntrysBytes) {
  TemporaryFolder folder;
  const SmcImageBuilder builder = Fixture();
  const auto rom = builder.WriteTo(folder / "g.smc");
  const auto before = ReadWholeFile(rom);

  const ProgramRun run = Vesplin({"set", rom.string(), "16 00", "me"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "");
  // The expected image is the old one with five bytes replaced. Entry 256 holds " you ", five
  // characters, so "me" must be followed by three blanks, or the end of the old text would stay
  // behind.
  auto expected = before;
  const auto at = static_cast<std::size_t>(builder.EntryOffset(256));
  const std::uint8_t written[] = {0x9D, 0x95, 0x50, 0x50, 0x50};  // "me" and three blanks
  // EntryOffset counts from the start of the file, so it can index the bytes just read without any
  // correction for the header.
  std::copy(std::begin(written), std::end(written), expected.begin() + static_cast<long>(at));
  EXPECT_EQ(ReadWholeFile(rom), expected);

  // The blanks are now part of the entry, so the search needs "me" with all three of them to
  // match.
  EXPECT_EQ(Vesplin({"find", rom.string(), "me   "}).out, "[16 00]\n");
}

// Runs the same image with and without its header. The listing must be the same for both, and a
// save must leave each file in the form it had.
TEST(VesplinCli, AHeaderlessImageListsFindsAndSavesAsItsSmcForm) {
  TemporaryFolder folder;
  const SmcImageBuilder smc = Fixture().Form(gametext::RomForm::kSmc);
  const SmcImageBuilder bare = Fixture().Form(gametext::RomForm::kHeaderless);
  const auto smcRom = smc.WriteTo(folder / "g.smc");
  const auto bareRom = bare.WriteTo(folder / "g.sfc");

  EXPECT_EQ(Vesplin({"list", bareRom.string()}).out, Vesplin({"list", smcRom.string()}).out);
  EXPECT_EQ(Vesplin({"find", bareRom.string(), " you "}).out, "[15 01]\n");

  // Each path is paired with the builder that wrote it, because the same entry lies at a different
  // file offset in each form. Swapping the pairs would put the expected bytes 0x200 away from the
  // right place.
  for (const auto& [rom, builder] : {std::pair{smcRom, smc}, std::pair{bareRom, bare}}) {
    const auto before = ReadWholeFile(rom);
    const ProgramRun run = Vesplin({"set", rom.string(), "16 00", "me"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    auto expected = before;
    const auto at = static_cast<std::size_t>(builder.EntryOffset(256));
    const std::uint8_t written[] = {0x9D, 0x95, 0x50, 0x50, 0x50};
    std::copy(std::begin(written), std::end(written), expected.begin() + static_cast<long>(at));
    EXPECT_EQ(ReadWholeFile(rom), expected) << rom;
  }
  // Ties the two forms together: the SMC header takes 0x200 bytes, 512 in decimal, and moves the
  // entry by just that much.
  EXPECT_EQ(bare.EntryOffset(256) + 0x200, smc.EntryOffset(256));
}

// Collects the ways in which set can refuse. The cases share one good image and two damaged ones,
// and the files are compared after the loop, so a write by any one case would show there.
TEST(VesplinCli, SetRefusesAndWritesNothing) {
  TemporaryFolder folder;
  const auto rom = Fixture().WriteTo(folder / "g.smc");
  auto truncated = Fixture().Build();
  // Cutting the file where entry 700 begins leaves entries 0 to 699 whole, which is the "700 of
  // 768" in the message. The entry that the case asks for, [15 02], is itself intact; the image is
  // refused all the same.
  truncated.resize(static_cast<std::size_t>(Fixture().EntryOffset(700)));
  testsupport::WriteWholeFile(folder / "short.smc", truncated);
  // Entry [16 01], whose list label is [16 1], holds a byte that reads as nothing.
  const auto garbled = Fixture().Entry(257, {0x71, 0x8B, 0x72}).WriteTo(folder / "garbled.smc");
  // Each case breaks one rule. " you!!" is one character longer than the five of entry 1, and the
  // empty entry 300 takes no character at all. In "a*b" the star is at position 2, so positions
  // count from 1.
  const struct {
    std::vector<std::string> arguments;
    std::string err;
  } cases[] = {
      {{"set", rom.string(), "[15 00]", "x"},
       "vesplin-cli: \"[15 00]\" is not a dictionary code from [15 01] to [17 FF]; nothing was "
       "written.\n"},
      {{"set", rom.string(), "[18 01]", "x"},
       "vesplin-cli: \"[18 01]\" is not a dictionary code from [15 01] to [17 FF]; nothing was "
       "written.\n"},
      {{"set", rom.string(), "[15 01]", " you!!"},
       "vesplin-cli: the text is 6 characters long, but entry [15 01] holds at most 5; nothing "
       "was written.\n"},
      {{"set", rom.string(), "[16 2C]", "x"},
       "vesplin-cli: the text is 1 characters long, but entry [16 2C] holds at most 0; nothing "
       "was written.\n"},
      {{"set", rom.string(), "[15 01]", "a*b"},
       "vesplin-cli: Character \"*\" at position 2 has no game code. Nothing was written.\n"},
      {{"set", garbled.string(), "[16 01]", "x"},
       "vesplin-cli: In the ROM image, entry [16 01] holds the byte 8B at position 2, which "
       "stands for no character this editor can show; saving over it would garble the entry. "
       "Nothing was written.\n"},
      {{"set", (folder / "short.smc").string(), "[15 02]", "x"},
       "vesplin-cli: " + housewords::JsonString((folder / "short.smc").string()) +
           ": The file ends before the dictionary is complete: 700 of 768 "
           "entries were read.\nvesplin-cli: nothing was written.\n"},
      {{"set", (folder / "none.smc").string(), "[15 02]", "x"},
       "vesplin-cli: " + housewords::JsonString((folder / "none.smc").string()) +
           ": error 2: No such file or directory\n"},
  };
  const auto before = ReadWholeFile(rom);
  for (const auto& c : cases) {
    const ProgramRun run = Vesplin(c.arguments);
    EXPECT_EQ(run.exitCode, 1) << c.err;
    EXPECT_EQ(run.err, c.err);
  }
  EXPECT_EQ(ReadWholeFile(rom), before);
  EXPECT_EQ(ReadWholeFile(folder / "short.smc"), truncated);
  EXPECT_EQ(ReadWholeFile(garbled), Fixture().Entry(257, {0x71, 0x8B, 0x72}).Build());
  // Opening a file for writing can create it. A refused set must not leave an empty file under a
  // name that did not exist.
  EXPECT_FALSE(std::filesystem::exists(folder / "none.smc"));
}

// The same rule reads a code wherever one names an entry: bare or bracketed,
// either case, never entry 0. Entry [15 0A] holds "e10".
TEST(VesplinCli, SetTakesACodeWithOrWithoutBracketsButNeverEntryZero) {
  // Brackets must come as a pair or not at all, the blank between the two bytes is required, and
  // nothing may stand before or after the code. [15 00], [18 01] and 14 FF are well formed but
  // fall outside the range [15 01] to [17 FF].
  const struct {
    std::string code;
    bool written;
  } cases[] = {
      {"[15 0A]", true},   {"15 0A", true},     {"[15 0a]", true},  {"15 0a", true},
      {"[15 00]", false},  {"15 00", false},    {"[18 01]", false}, {"14 FF", false},
      {"[15 0A]x", false}, {"15 0Ax", false},   {"[15 0A", false},  {"15 0A]", false},
      {"150A", false},     {" [15 0A]", false},
  };
  for (const auto& c : cases) {
    // Each case gets its own folder and image. On a shared image, a write from an earlier case
    // would let a later one pass without having written.
    TemporaryFolder folder;
    const auto rom = Fixture().WriteTo(folder / "g.smc");
    const ProgramRun run = Vesplin({"set", rom.string(), c.code, "ab"});
    if (!c.written) {
      EXPECT_EQ(run.exitCode, 1) << c.code;
      // The refusal quotes the code just as it was typed, including a stray blank or a half
      // bracket, where a successful search answers with the normal form [15 0A].
      EXPECT_EQ(run.err, "vesplin-cli: " + housewords::JsonString(c.code) +
                             " is not a dictionary code from [15 01] to [17 FF]; nothing was "
                             "written.\n");
      EXPECT_EQ(ReadWholeFile(rom), Fixture().Build()) << c.code;
      continue;
    }
    EXPECT_EQ(run.exitCode, 0) << c.code << ": " << run.err;
    EXPECT_EQ(run.err, "") << c.code;
    // "e10" has three characters, so "ab" is stored with one blank. The search both proves the
    // write and shows that all four spellings reach the same entry.
    EXPECT_EQ(Vesplin({"find", rom.string(), "ab "}).out, "[15 0A]\n") << c.code;
  }
}

// `listed` with the line of `code` put as `line`.
std::string WithLine(const std::string& listed, std::string_view code, std::string_view line) {
  const std::size_t at = listed.find("\n" + std::string(code) + "\t");
  EXPECT_NE(at, std::string::npos) << code;
  const std::size_t end = listed.find('\n', at + 1);
  return listed.substr(0, at + 1) + std::string(line) + listed.substr(end);
}

// The list of `rom` with three entries rewritten and one given a text that
// pads to what it holds, as a user edits it.
std::string EditedList(const std::filesystem::path& rom) {
  std::string edited = Vesplin({"list", rom.string()}).out;
  edited = WithLine("\n" + edited, "[15 01]", "[15 01]\t\"me\"").substr(1);
  edited = WithLine(edited, "[15 FF]", "[15 FF]\t\"the\"");
  edited = WithLine(edited, "[16 00]", "[16 00]\t\"Hi!\"");
  edited = WithLine(edited, "[17 FF]", "[17 FF]\t\"a/b\"");
  return edited;
}

// Apply reports a changed entry as its code, the old text and the new text as stored, blanks
// included: "me" is shown as "me   ". [15 FF] is absent because its padded text equals the old
// one.
constexpr std::string_view kAppliedChanges =
    "[15 01]\t\" you \"\t\"me   \"\n"
    "[16 00]\t\" you \"\t\"Hi!  \"\n"
    "[17 FF]\t\"spi\"\t\"a/b\"\n"
    "3 entries changed.\n";

// The fixture image with the edits of EditedList in it.
std::vector<std::uint8_t> EditedImage(const SmcImageBuilder& builder) {
  auto image = builder.Build();
  image = testsupport::WithRun(image, builder.EntryOffset(1), {0x9D, 0x95, 0x50, 0x50, 0x50});
  image = testsupport::WithRun(image, builder.EntryOffset(256), {0x78, 0x99, 0x51, 0x50, 0x50});
  return testsupport::WithRun(image, builder.EntryOffset(767), {0x91, 0x13, 0x92});
}

// Follows a list through its whole round: print, edit, apply, print again, apply again.
TEST(VesplinCli, ApplyOfAnEditedListChangesExactlyTheEditedEntries) {
  TemporaryFolder folder;
  for (const auto form : {gametext::RomForm::kSmc, gametext::RomForm::kHeaderless}) {
    SCOPED_TRACE(form == gametext::RomForm::kSmc ? "smc" : "headerless");
    const SmcImageBuilder builder = Fixture().Form(form);
    // Both forms are written under the same name, ending in .smc, so the program cannot tell them
    // apart by the file name here.
    const auto rom = builder.WriteTo(folder / "g.smc");
    const std::string edited = EditedList(rom);
    testsupport::WriteWholeFile(folder / "d.txt",
                                std::vector<std::uint8_t>(edited.begin(), edited.end()));

    const ProgramRun run = Vesplin({"apply", rom.string(), (folder / "d.txt").string()});

    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, kAppliedChanges);
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(SameBytes(EditedImage(builder), ReadWholeFile(rom)));
    // The list printed afterwards shows padded texts, so the three edits that were shorter than
    // their entries get their blanks here. "a/b" fills its entry and stays as it was.
    std::string listedAfter = WithLine("\n" + edited, "[15 01]", "[15 01]\t\"me   \"").substr(1);
    listedAfter = WithLine(listedAfter, "[15 FF]", "[15 FF]\t\"the \"");
    listedAfter = WithLine(listedAfter, "[16 00]", "[16 00]\t\"Hi!  \"");
    EXPECT_EQ(Vesplin({"list", rom.string()}).out, listedAfter);

    // Applying the same file again must find nothing to do, though its texts are still unpadded.
    // That holds only if the comparison is made after padding.
    const ProgramRun again = Vesplin({"apply", rom.string(), (folder / "d.txt").string()});
    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(again.out, "0 entries changed.\n");
    EXPECT_TRUE(SameBytes(EditedImage(builder), ReadWholeFile(rom)));
  }
}

TEST(VesplinCli, ApplyReadsStandardInputWithCrlfAByteOrderMarkAndEmptyLines) {
  TemporaryFolder folder;
  const SmcImageBuilder builder = Fixture();
  const auto rom = builder.WriteTo(folder / "g.smc");
  // The input starts with a byte order mark and an empty line. Each newline of the list then
  // becomes two CRLF pairs, so an empty line follows each entry and no line ends in a plain LF.
  std::string windowsText = "\xEF\xBB\xBF\r\n";
  for (const char character : EditedList(rom)) {
    windowsText += character == '\n' ? std::string("\r\n\r\n") : std::string(1, character);
  }
  // Standard input is read both when FILE is left out and when it is "-".
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"apply", rom.string()},
        std::vector<std::string>{"apply", rom.string(), "-"}}) {
    // The first round has changed the image. Without this reset, the second would report 0 entries
    // changed and the expected report would not match.
    testsupport::WriteWholeFile(rom, builder.Build());
    const ProgramRun run = RunProgram(VESPLIN_CLI_PATH, arguments, windowsText);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, kAppliedChanges);
    EXPECT_TRUE(SameBytes(EditedImage(builder), ReadWholeFile(rom)));
  }
}

TEST(VesplinCli, ApplyOfAnUneditedListChangesNothing) {
  TemporaryFolder folder;
  // An entry holding a byte that reads as nothing lists as less than it holds;
  // its line, unedited, must pass.
  const SmcImageBuilder builder = Fixture().Entry(257, {0x71, 0x8B, 0x72});
  const auto rom = builder.WriteTo(folder / "g.smc");
  const ProgramRun run =
      RunProgram(VESPLIN_CLI_PATH, {"apply", rom.string()}, Vesplin({"list", rom.string()}).out);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "0 entries changed.\n");
  EXPECT_TRUE(SameBytes(builder.Build(), ReadWholeFile(rom)));
}

TEST(VesplinCli, ADryRunPrintsTheChangesAndWritesNothing) {
  TemporaryFolder folder;
  const SmcImageBuilder builder = Fixture();
  const auto rom = builder.WriteTo(folder / "g.smc");
  const ProgramRun run =
      RunProgram(VESPLIN_CLI_PATH, {"apply", "--dry-run", rom.string()}, EditedList(rom));
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // The change lines are those of a real apply; just the last line differs. Exit code 0 means that
  // the edits would be accepted.
  EXPECT_EQ(run.out,
            "[15 01]\t\" you \"\t\"me   \"\n"
            "[16 00]\t\" you \"\t\"Hi!  \"\n"
            "[17 FF]\t\"spi\"\t\"a/b\"\n"
            "3 entries would change; nothing was written.\n");
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(SameBytes(builder.Build(), ReadWholeFile(rom)));
}

// Every refused line is named, in line order, in set's words; then once that
// nothing was written.
TEST(VesplinCli, ApplyRefusesEveryFaultyLineAndWritesNothing) {
  TemporaryFolder folder;
  const SmcImageBuilder builder = Fixture().Entry(257, {0x71, 0x8B, 0x72});
  const auto rom = builder.WriteTo(folder / "g.smc");
  const std::string lines =
      "[15 01]\t\"me\"\n"           // fine, but not written
      "[15 0A]\t\"a*b\"\n"          // a character without a code
      "[15 00]\t\"x\"\n"            // no dictionary entry
      "[18 01]\t\"x\"\n"            // no dictionary code
      "15 03 \"x\"\n"               // no tab
      "[15 04]\t\"e4 too long\"\n"  // longer than the entry
      "[16 01]\t\"A\"\n"            // an entry holding a byte that reads as nothing
      "[16 2C]\t\"x\"\n"            // an entry with no room
      "[15 05]\te5\n"               // not a JSON string
      "[15 06]\t\"e\\x\"\n"         // an escape JSON lacks
      "[15 01]\t\"us\"\n";          // given twice
  testsupport::WriteWholeFile(folder / "d.txt",
                              std::vector<std::uint8_t>(lines.begin(), lines.end()));
  const std::string d = (folder / "d.txt").string();

  const ProgramRun run = Vesplin({"apply", rom.string(), d});

  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "vesplin-cli: " + d + ":2: Character \"*\" at position 2 has no game code.\n" +
                "vesplin-cli: " + d +
                ":3: \"[15 00]\" is not a dictionary code from [15 01] to [17 FF].\n" +
                "vesplin-cli: " + d +
                ":4: \"[18 01]\" is not a dictionary code from [15 01] to [17 FF].\n" +
                "vesplin-cli: " + d +
                ":5: the line holds no tab; each line is a code, a tab and the text as a JSON "
                "string, as list prints them.\n" +
                "vesplin-cli: " + d +
                ":6: the text is 11 characters long, but entry [15 04] holds at most 2.\n" +
                "vesplin-cli: " + d +
                ":7: In the ROM image, entry [16 01] holds the byte 8B at position 2, which "
                "stands for no character this editor can show; saving over it would garble the "
                "entry.\n" +
                "vesplin-cli: " + d +
                ":8: the text is 1 characters long, but entry [16 2C] holds at most 0.\n" +
                "vesplin-cli: " + d +
                ":9: the text is not a JSON string: it does not begin with a double quote at "
                "column 9.\n" +
                "vesplin-cli: " + d +
                ":10: the text is not a JSON string: \\x at column 11 is no JSON escape.\n" +
                "vesplin-cli: " + d +
                ":11: entry [15 01] is given on line 1 too; each entry may be given once.\n" +
                "vesplin-cli: 10 lines refused; nothing was written.\n");
  EXPECT_TRUE(SameBytes(builder.Build(), ReadWholeFile(rom)));

  // Text from standard input has no file name, so its messages use "-" in that place.
  const ProgramRun fromInput = RunProgram(VESPLIN_CLI_PATH, {"apply", rom.string()}, lines);
  EXPECT_EQ(fromInput.exitCode, 1);
  EXPECT_TRUE(fromInput.err.starts_with(
      "vesplin-cli: -:2: Character \"*\" at position 2 has no game code.\n"));
  EXPECT_TRUE(SameBytes(builder.Build(), ReadWholeFile(rom)));
}

TEST(VesplinCli, ApplyRefusesAnImageOrFileItCannotRead) {
  TemporaryFolder folder;
  const auto rom = Fixture().WriteTo(folder / "g.smc");
  auto truncated = Fixture().Build();
  truncated.resize(static_cast<std::size_t>(Fixture().EntryOffset(700)));
  const auto shortRom = folder / "short.smc";
  testsupport::WriteWholeFile(shortRom, truncated);
  // A valid edit, sent as standard input in each case. Whatever is refused is therefore the image
  // or the named file, not the text.
  const std::string line = "[15 01]\t\"me\"\n";
  const auto quoted = [](const std::filesystem::path& path) {
    return housewords::JsonString(path.string());
  };
  // When the image is cut short or FILE cannot be opened, a closing line says that nothing was
  // written. An image that does not exist gets just the error.
  const struct {
    std::vector<std::string> arguments;
    std::string err;
  } cases[] = {
      {{"apply", shortRom.string()},
       "vesplin-cli: " + quoted(shortRom) +
           ": The file ends before the dictionary is complete: 700 of 768 "
           "entries were read.\nvesplin-cli: nothing was written.\n"},
      {{"apply", (folder / "none.smc").string()},
       "vesplin-cli: " + quoted(folder / "none.smc") + ": error 2: No such file or directory\n"},
      {{"apply", rom.string(), (folder / "none.txt").string()},
       "vesplin-cli: " + quoted(folder / "none.txt") +
           ": error 2: No such file or directory\nvesplin-cli: nothing was written.\n"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = RunProgram(VESPLIN_CLI_PATH, c.arguments, line);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.err);
  }
  EXPECT_TRUE(SameBytes(Fixture().Build(), ReadWholeFile(rom)));
  EXPECT_TRUE(SameBytes(truncated, ReadWholeFile(shortRom)));
  EXPECT_FALSE(std::filesystem::exists(folder / "none.smc"));
}

TEST(VesplinCli, AnImageWithoutWritePermissionIsListedButNeverWritten) {
  TemporaryFolder folder;
  namespace fs = std::filesystem;
  // The superuser can write to a file in spite of its permission bits, so on a machine where tests
  // run as root the refusal would never occur. The program is therefore run as an unprivileged
  // user, through the path returned here.
  const auto program = testsupport::ShareWithUnprivilegedUser(folder.Path(), VESPLIN_CLI_PATH);
  const auto rom = Fixture().WriteTo(folder / "read-only.smc");
  testsupport::MakeReadOnly(rom);
  const auto before = ReadWholeFile(rom);
  // Comparing the bytes would miss a file rewritten with the same content, so the time of the last
  // write is kept as well.
  const auto modified = fs::last_write_time(rom);
  const auto asUser = [&](const std::vector<std::string>& arguments) {
    return RunProgram(program, arguments, "", testsupport::Privileges::kUnprivileged);
  };

  EXPECT_EQ(asUser({"find", rom.string(), " you "}).out, "[15 01]\n");
  const ProgramRun set = asUser({"set", rom.string(), "[15 01]", "me"});
  EXPECT_EQ(set.exitCode, 1);
  EXPECT_EQ(set.err, "vesplin-cli: " + housewords::JsonString(rom.string()) +
                         ": error 13: Permission denied\n");
  const std::string edit = "[15 01]\t\"me\"\n";
  // A dry run needs no more than read access, so it must succeed on the image that both set and
  // apply fail to write.
  const ProgramRun dryRun = RunProgram(program, {"apply", "--dry-run", rom.string()}, edit,
                                       testsupport::Privileges::kUnprivileged);
  EXPECT_EQ(dryRun.exitCode, 0) << dryRun.err;
  EXPECT_EQ(dryRun.out,
            "[15 01]\t\" you \"\t\"me   \"\n1 entry would change; nothing was written.\n");
  const ProgramRun apply =
      RunProgram(program, {"apply", rom.string()}, edit, testsupport::Privileges::kUnprivileged);
  EXPECT_EQ(apply.exitCode, 1);
  // Apply must report the denied write in the same words as set, so the two messages are compared
  // directly.
  EXPECT_EQ(apply.err, set.err);
  EXPECT_EQ(ReadWholeFile(rom), before);
  EXPECT_EQ(fs::last_write_time(rom), modified);
}

TEST(VesplinCli, AnswersHelpVersionAndUsageErrors) {
  EXPECT_TRUE(Vesplin({"--help"}).out.starts_with("Usage: vesplin-cli list ROM"));
  // VESPLIN_VERSION_TEXT is joined to the strings around it by the compiler, so it must be a
  // string literal.
  EXPECT_EQ(Vesplin({"--version"}).out,
            "vesplin-cli " VESPLIN_VERSION_TEXT
            "\nLicense GPL-3.0-or-later: GNU GPL version 3 or later "
            "<https://gnu.org/licenses/gpl.html>.\nThis is free software: you are free to change "
            "and redistribute it.\nThere is NO WARRANTY, to the extent permitted by law.\n");
  const ProgramRun usage = Vesplin({"list"});
  // A wrong command line gives 2, which a script can tell from the 1 of a refused input or a
  // failed file.
  EXPECT_EQ(usage.exitCode, 2);
  EXPECT_EQ(usage.err, "vesplin-cli: list takes a ROM image\nTry 'vesplin-cli --help'.\n");
}

// help2man makes the manual page from this layout: a synopsis per command,
// then indented entries under each heading.
TEST(VesplinCli, HelpNamesEveryCommandOptionAndExitStatus) {
  const ProgramRun help = Vesplin({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  // The newline and the blanks in front of an item fix where it stands on its line, which the
  // manual page depends on. Each item is searched for separately, so the order of the sections is
  // not checked.
  for (const std::string_view line :
       {"Usage: vesplin-cli list ROM [--section 15|16|17] [--json] [--force]\n",
        "\n  or:  vesplin-cli find ROM TEXT [--force]\n",
        "\n  or:  vesplin-cli set ROM CODE TEXT [--force]\n",
        "\n  or:  vesplin-cli apply ROM [FILE] [--dry-run] [--force]\n",
        "\nCommands:\n",
        "\n  list   Prints",
        "\n  find   Prints",
        "\n  set    Writes",
        "\n  apply  Writes",
        "\nOptions:\n",
        "\n      --section N  ",
        "\n      --json       ",
        "\n      --dry-run    ",
        "\n      --force      ",
        "\n  -h, --help       ",
        "\n      --version    ",
        "\nExit status:\n",
        "\n  0  success\n",
        "\n  1  a refused input or ROM image, a failed file, or output that could not be\n"
        "     written; when the report of a write cannot be written, standard error\n"
        "     says what was written\n",
        "\n  2  a usage error\n"}) {
    EXPECT_NE(help.out.find(line), std::string::npos) << line;
  }
  // apply's FILE may be a table file another tool wrote.
  EXPECT_NE(help.out.find("FILE may instead be a\n         table file (HEX=text lines"),
            std::string::npos);
  // The image is checked before anything is read of it.
  EXPECT_NE(help.out.find("Every command first\nchecks the image's test byte and title as "
                          "tarvex-cli --rom does"),
            std::string::npos);
  // Both forms of the image are read, so the help names both.
  EXPECT_NE(help.out.find("a ROM image of the game\n(SMC form or headerless), as the editor"),
            std::string::npos);
}

#ifdef __linux__
// /dev/full takes no byte: every write to it fails as on a full disk. A
// command that prints nothing has nothing to fail.
TEST(VesplinCli, OutputThatCannotBeWrittenIsAFailure) {
  TemporaryFolder folder;
  const auto rom = Fixture().WriteTo(folder / "g.smc");
  // The number and the wording come from ENOSPC and the standard library, so the expected text
  // follows the system that the test runs on.
  const std::string full = "vesplin-cli: standard output: error " + std::to_string(ENOSPC) + ": " +
                           std::generic_category().message(ENOSPC) + "\n";
  // The expected exit code depends on whether the command prints to standard output. A search
  // without a match writes to standard error alone and keeps its usual 1, and a successful set
  // prints nothing and keeps its 0.
  const struct {
    std::vector<std::string> arguments;
    int exitCode;
    std::string err;
  } cases[] = {
      {{"list", rom.string()}, 1, full},
      {{"list", rom.string(), "--section", "17", "--json"}, 1, full},
      {{"find", rom.string(), " you "}, 1, full},
      {{"find", rom.string(), "nowhere"}, 1, "Entry not found\n"},
      {{"set", rom.string(), "[15 FF]", "then"}, 0, ""},
      {{"--help"}, 1, full},
      {{"--version"}, 1, full},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    const ProgramRun run = testsupport::RunProgramIn({.output = "/dev/full", .environment = {}},
                                                     VESPLIN_CLI_PATH, c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(run.err, c.err);
  }
  // Run with normal output, to show that the set above did write its entry. "then" fills the four
  // characters of entry 255, so no blank is needed.
  EXPECT_EQ(Vesplin({"find", rom.string(), "then"}).out, "[15 FF]\n");
}

// Exit status 1 alone would tell a script that nothing was written: when the
// report of a write cannot be printed, standard error says what was written.
TEST(VesplinCli, AWriteWhoseReportCannotBeWrittenIsStillSaid) {
  TemporaryFolder folder;
  const SmcImageBuilder builder = Fixture();
  const auto rom = builder.WriteTo(folder / "g.smc");
  // Taken once, before the cases run, because the second one changes the image from which the list
  // is made.
  const std::string edited = EditedList(rom);
  const std::string error =
      "error " + std::to_string(ENOSPC) + ": " + std::generic_category().message(ENOSPC) + "\n";
  // The cases share one image and must run in this order. The dry run has to meet it unchanged,
  // the first apply writes three entries, and the second apply then finds them in place and has no
  // write to tell of.
  const struct {
    const char* name;
    std::vector<std::string> arguments;
    std::string err;
    // Tells whether the image holds the edits once the case has run, not whether this case wrote
    // them. The last case writes nothing and still has true.
    bool written;
  } cases[] = {
      {"a dry run writes nothing",
       {"apply", "--dry-run", rom.string()},
       "vesplin-cli: standard output: " + error,
       false},
      {"three entries written",
       {"apply", rom.string()},
       "vesplin-cli: 3 entries changed; standard output could not take this report: " + error,
       true},
      {"nothing left to change",
       {"apply", rom.string()},
       "vesplin-cli: standard output: " + error,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramRun run = testsupport::RunProgramIn({.output = "/dev/full", .environment = {}},
                                                     VESPLIN_CLI_PATH, c.arguments, edited);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, c.err);
    EXPECT_TRUE(SameBytes(c.written ? EditedImage(builder) : builder.Build(), ReadWholeFile(rom)));
  }
}
#endif

}  // namespace
