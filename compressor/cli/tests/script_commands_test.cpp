// SPDX-License-Identifier: GPL-3.0-or-later
// The commands that work on a whole script, run end to end: compress and
// decompress with control codes, and what each entry earns.

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "gametext/tests/support/run_program.h"
#include "gametext/tests/support/smc_image_builder.h"
#include "gametext/tests/support/temporary_folder.h"
#include "housewords/json_string.h"

namespace {

using testsupport::ProgramRun;
using testsupport::RunProgram;
using testsupport::SmcImageBuilder;
using testsupport::TemporaryFolder;

// Feeds small scripts, as arguments, standard input or files, to compress, decompress, usage and
// fit, and compares their output mostly word for word. Standard output carries results and
// standard error the complaints, so the tests look at both along with the exit status. A line that
// cannot be encoded is reported and the others still count, whereas a file that cannot be read
// suppresses the whole result. Images come from SmcImageBuilder when a test needs entries of its
// own; without --rom the program's own dictionary applies.
ProgramRun Tarvex(const std::vector<std::string>& arguments, const std::string& input = "") {
  return RunProgram(TARVEX_CLI_PATH, arguments, input);
}

// Binary mode keeps line ends as given, which matters for the script that mixes "\r\n" and "\n".
std::filesystem::path WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

TEST(ScriptCommands, ControlCodesPassThroughCompressionAndBack) {
  const std::string script = "@Hello, Ness.[03][1c 02 01] Come in.\n[15 0C][50]x[03]\n";
  for (const std::string engine : {"", "--shortest"}) {
    std::vector<std::string> compress{"compress", "--codes"};
    if (!engine.empty()) {
      compress.push_back(engine);
    }
    const ProgramRun compressed = Tarvex(compress, script);
    ASSERT_EQ(compressed.exitCode, 0) << compressed.err;
    EXPECT_NE(compressed.out.find("[03][1C 02 01]"), std::string::npos);
    const ProgramRun back = Tarvex({"decompress", "--codes"}, compressed.out);
    // [15 0C] comes back as " to " and [50] as one blank, hence the two blanks before the x, while
    // [03] and [1C 02 01] stay groups.
    EXPECT_EQ(back.exitCode, 0) << back.err;
    // Upper-cased, and the groups that are codes of text read as their text.
    EXPECT_EQ(back.out, "@Hello, Ness.[03][1C 02 01] Come in.\n to  x[03]\n");
  }
  // Without the flag, a bracket is a character without a code, as always.
  const ProgramRun plain = Tarvex({"compress", "Hi[03]"});
  EXPECT_EQ(plain.exitCode, 1);
  EXPECT_EQ(plain.err, "tarvex-cli: Character \"[\" at position 3 has no game code.\n");
}

TEST(ScriptCommands, CodesCountTheirBytesInTheFigures) {
  const ProgramRun run = Tarvex({"compress", "--codes", "--json", "--shortest", "Hi[1C 02 01]"});
  EXPECT_EQ(run.exitCode, 0);
  // Two bytes for "Hi" and three for the group make 5. The group cannot shrink, and no entry
  // shortens "Hi", so nothing is saved.
  EXPECT_EQ(run.out,
            "{\"text\": \"Hi[1C 02 01]\", \"codes\": \"[78][99][1C 02 01]\", \"bytes\": 5, "
            "\"ratio\": 0, \"saved\": 0, \"greedy_bytes\": 5}\n");
}

TEST(ScriptCommands, MalformedGroupsAreRefusedWithTheirPosition) {
  const ProgramRun run = Tarvex({"compress", "--codes"}, "ok[03]\nab[1C 2]\nab[1C 02\n");
  EXPECT_EQ(run.exitCode, 1);
  // A refused line leaves an empty line behind, so line numbers in the output still match those of
  // the input.
  EXPECT_EQ(run.out, "[9F][9B][03]\n\n\n");
  EXPECT_EQ(run.err,
            "tarvex-cli: -:2: Character \"[\" at position 3 opens no code group: a group is "
            "two-digit hexadecimal bytes separated by single blanks, such as [1C 02 01].\n"
            "tarvex-cli: -:3: The code group at position 3 does not close before the line "
            "ends.\n");
  // The bad group starts at position 5 because [78] takes up the first four characters.
  const ProgramRun back = Tarvex({"decompress", "--codes", "[78][1C 2]"});
  EXPECT_EQ(back.exitCode, 1);
  EXPECT_EQ(back.err,
            "tarvex-cli: Malformed code at position 5: codes are written \"[XX]\", or \"[15 XX]\" "
            "to \"[17 XX]\", in hexadecimal.\n");
}

TEST(ScriptCommands, UsageCountsWhatEachEntryEarns) {
  TemporaryFolder folder;
  // An entry's number gives its code: 5 is [15 05], and 600 is 2 * 256 + 88, hence [17 58].
  const auto rom =
      SmcImageBuilder().EntryText(5, "the ").EntryText(6, "the").EntryText(600, "Hi").WriteTo(
          folder / "game.smc");
  const auto first = WriteText(folder / "a.txt", "the the Hi\r\nthe[15 06]\n");
  const auto second = WriteText(folder / "b.txt", "x&y\nHi [zz]\n");
  // The "-" stands for standard input and is read in its place between the two files.
  const ProgramRun run = Tarvex(
      {"usage", "--codes", "--rom", rom.string(), first.string(), "-", second.string()}, "Hi\n");
  // Status 1 comes from the two refused lines of b.txt; the table is printed all the same.
  EXPECT_EQ(run.exitCode, 1);
  // Saved is characters less the two bytes of a code, times uses: "the " gives (4 - 2) * 2 = 4 and
  // "the" (3 - 2) * 2 = 2. The [15 06] written out in the script counts as a use.
  EXPECT_NE(run.out.find("[15 05]\t2\t4\t\"the \"\n[15 06]\t2\t2\t\"the\"\n"), std::string::npos)
      << run.out;
  // Two uses, from a.txt and standard input; the "Hi" in the refused line of b.txt is not counted.
  EXPECT_NE(run.out.find("\n[17 58]\t2\t0\t\"Hi\"\n"), std::string::npos);
  EXPECT_TRUE(run.out.starts_with("[15 01]\t0\t0\t\"e1\"\n"));
  // 767 entries, one line each, and the line of totals.
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 768);
  // 3 lines: "the the Hi" 10 characters in 2 + 2 + 2 bytes ("the " twice), "the[15 06]"
  // 3 + 2 characters in 2 + 2 bytes, and from standard input "Hi" in 2 bytes.
  EXPECT_TRUE(
      run.out.ends_with("\n3 lines, 17 characters, 12 bytes encoded, 764 entries never "
                        "used\n"))
      << run.out;
  EXPECT_EQ(run.err,
            "tarvex-cli: " + (folder / "b.txt").string() +
                ":1: Character \"&\" at position 2 has no game code.\n"
                "tarvex-cli: " +
                (folder / "b.txt").string() +
                ":2: Character \"[\" at position 4 opens no code group: a group is two-digit "
                "hexadecimal bytes separated by single blanks, such as [1C 02 01].\n");

  const ProgramRun json = Tarvex({"usage", "--json", "--shortest"}, " in the \n");
  EXPECT_EQ(json.exitCode, 0);
  // The blanks at both ends of the input are part of the text: all 8 characters fit one entry of 2
  // bytes, which saves 6.
  EXPECT_TRUE(json.out.starts_with(
      "{\"entries\": [\n  {\"code\": \"[15 01]\", \"uses\": 1, \"saved\": 6, \"text\": \" in "
      "the \"},\n"))
      << json.out;
  EXPECT_TRUE(
      json.out.ends_with("], \"lines\": 1, \"characters\": 8, \"bytes\": 2, "
                         "\"never_used\": 766, \"refused_lines\": 0}\n"));
}

// Every file of the script that cannot be read is named, in order, after
// what was said of the lines before the first; nothing is printed as a result.
TEST(ScriptCommands, UsageAndFitNameEveryFileOfTheScriptThatCannotBeReadAndPrintNothing) {
  TemporaryFolder folder;
  const auto rom = SmcImageBuilder().WriteTo(folder / "game.smc");
  const auto present = WriteText(folder / "a.txt", "Hi\nx&y\n");
  // This line would be refused too, but it follows the first missing file, so `expected` has no
  // word about it.
  const auto later = WriteText(folder / "b.txt", "a&b\n");
  const auto missing = folder / "missing.txt";
  const auto gone = folder / "gone.txt";
  const auto quoted = [](const std::filesystem::path& path) {
    return housewords::JsonString(path.string());
  };
  // Built from the system's own message for ENOENT, so the test does not depend on how a platform
  // words it.
  const std::string missingWords =
      ": error " + std::to_string(ENOENT) + ": " + std::generic_category().message(ENOENT) + "\n";
  const std::string expected = "tarvex-cli: " + present.string() +
                               ":2: Character \"&\" at position 2 has no game code.\n" +
                               "tarvex-cli: " + quoted(missing) + missingWords +
                               "tarvex-cli: " + quoted(gone) + missingWords;
  const std::vector<std::string> files{present.string(), missing.string(), later.string(),
                                       gone.string()};
  for (std::vector<std::string> words : std::vector<std::vector<std::string>>{
           {"usage"}, {"usage", "--rom", rom.string()}, {"fit", "--rom", rom.string()}}) {
    // The count of words tells the two runs of usage apart: 1 without --rom, 3 with it.
    SCOPED_TRACE(words.front() + " " + std::to_string(words.size()));
    words.insert(words.end(), files.begin(), files.end());
    const ProgramRun run = Tarvex(words);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, expected);
  }
}

}  // namespace
