// SPDX-License-Identifier: GPL-3.0-or-later
// Table files, run end to end: the dictionary written as a table, a table
// read as the dictionary, and the fit written as a table.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "compressor/cli/tests/compressed_bytes.h"
#include "gametext/tests/support/run_program.h"
#include "gametext/tests/support/smc_image_builder.h"
#include "gametext/tests/support/temporary_folder.h"

namespace {

using testsupport::ProgramRun;
using testsupport::RunProgram;
using testsupport::SmcImageBuilder;
using testsupport::TemporaryFolder;
using testsupport::TotalBytes;

// Runs the built program in a process of its own and passes dictionaries between runs as files. An
// image from Image is turned into a table by one run, WriteText saves that table, and later runs
// read it back with --table, so the tests can compare a table with the image it came from. The
// refusals are checked by exit status and message: 1 for a table that cannot be used, 2 for
// options that do not fit together. The tests share no files, as each has a temporary folder of
// its own.
ProgramRun Tarvex(const std::vector<std::string>& arguments, const std::string& input = "") {
  return RunProgram(TARVEX_CLI_PATH, arguments, input);
}

std::string WriteText(const std::filesystem::path& path, const std::string& text) {
  // The unnamed stream is destroyed at the end of this statement, so the file is closed before a
  // program run opens it. Binary mode keeps LF and CRLF as given on Windows too, and an existing
  // file is replaced, which lets loops reuse one name.
  std::ofstream(path, std::ios::binary) << text;
  return path.string();
}

// The fixture images' dictionary, with an empty entry and an entry holding a
// byte without a character.
SmcImageBuilder Image() {
  SmcImageBuilder image;
  // Entry n has the code 0x1500 + n: 99 is 1563, 258 is 1602, 300 is 162C and 767 is 17FF. Entries
  // not set here read as "e" and their number, such as e3.
  image.EntryText(1, " in the ")
      .EntryText(2, "Hello")
      .EntryText(5, "the")
      .EntryText(300, " there")
      .EntryText(600, "town")
      .EntryText(767, "/#+-\\<=>?")
      .Entry(99, {})
      .Entry(258, {0x91, 0x53, 0x92});
  return image;
}

// Holds a line that is refused for its "&", an empty line, and codes written out. [15 63] and [16
// 02] are the empty entry and the one with the unreadable byte, which text alone cannot reach but
// --codes can.
const std::string kScript =
    "Hello there, in the town.\n@Do you want to rest?\nA line with & in it\n\nthe end\n"
    "[15 63][16 02] e99 e256e257[03]\n";

// A name that JSON must escape, so that no name can break the header line;
// Windows allows no double quote in a file name, so there the name is plain.
#ifdef _WIN32
const char* const kImageName = "my game.smc";
const char* const kImageNameAsJson = "\"my game.smc\"";
#else
const char* const kImageName = "my \"game\".smc";
const char* const kImageNameAsJson = "\"my \\\"game\\\".smc\"";
#endif

TEST(TableCommand, WritesTheDictionaryOfAnImage) {
  TemporaryFolder folder;
  const std::string rom = Image().WriteTo(folder.Path() / kImageName).string();
  const ProgramRun table = Tarvex({"table", "--rom", rom});
  ASSERT_EQ(table.exitCode, 0) << table.err;
  EXPECT_EQ(table.err, "");
  // The header gives the file name without its folder. In "50= " the blank after the equals sign
  // is the text itself, so it must not be trimmed.
  EXPECT_TRUE(table.out.starts_with("# tarvex-cli table: dictionary of " +
                                    std::string(kImageNameAsJson) + "\n13=/\n50= \n"));
  // The single bytes end at AA and the entries begin at 1501: the table has no line for 1500,
  // although the dictionary command lists entry 0 of an image.
  EXPECT_NE(table.out.find("\nAA=z\n1501= in the \n1502=Hello\n1503=e3\n"), std::string::npos);
  // An entry that cannot be written as HEX=text keeps its place as a comment, so the listing still
  // shows each code in order.
  EXPECT_NE(table.out.find("\n1562=e98\n# 1563: empty\n1564=e100\n"), std::string::npos);
  EXPECT_NE(table.out.find("\n1601=e257\n# 1602: byte 53 at position 2 has no character\n"),
            std::string::npos);
  EXPECT_TRUE(table.out.ends_with("\n17FE=e766\n17FF=/#+-\\<=>?\n"));
  // A second run must give the same bytes.
  EXPECT_EQ(Tarvex({"table", "--rom", rom}).out, table.out);

  const ProgramRun builtIn = Tarvex({"table"});
  EXPECT_EQ(builtIn.exitCode, 0);
  EXPECT_TRUE(builtIn.out.starts_with("# tarvex-cli table: built-in dictionary\n13=/\n"));
  EXPECT_NE(builtIn.out.find("\nAA=z\n1501= in the \n"), std::string::npos);
}

TEST(TableCommand, ATableOfAnImageCompressesAsTheImage) {
  TemporaryFolder folder;
  for (const auto form : {gametext::RomForm::kSmc, gametext::RomForm::kHeaderless}) {
    // Both forms are written under the same name, so the second round replaces the image and the
    // table of the first.
    const std::string rom = Image().Form(form).WriteTo(folder.Path() / "game.img").string();
    const std::string table =
        WriteText(folder.Path() / "game.tbl", Tarvex({"table", "--rom", rom}).out);
    const std::vector<std::vector<std::string>> commands = {
        {"compress"}, {"compress", "--shortest", "--json"},         {"compress", "--codes"},
        {"usage"},    {"usage", "--codes", "--shortest", "--json"},
    };
    // Taken by copy, since the loop adds the dictionary option to it and then changes it.
    for (std::vector<std::string> command : commands) {
      command.insert(command.end(), {"--rom", rom});
      ProgramRun withRom = Tarvex(command, kScript);
      // Swaps the last two words, --rom and the image, for --table and the table file; the rest of
      // the command stays the same.
      command.end()[-2] = "--table";
      command.back() = table;
      ProgramRun withTable = Tarvex(command, kScript);
      // The one difference: usage shows an entry that holds a byte without a
      // character, whose table line is a comment, with no text.
      if (command[0] == "usage") {
        for (std::string* out : {&withRom.out, &withTable.out}) {
          // Finds the line break in front of the row and erases from there up to the next one,
          // which stays: "a\n[16 02]...\nb" becomes "a\nb".
          const std::size_t row = out->rfind('\n', out->find("[16 02]"));
          out->erase(row, out->find('\n', row + 1) - row);
        }
      }
      EXPECT_EQ(withTable.out, withRom.out) << command[0] << " " << command[1];
      EXPECT_EQ(withTable.err, withRom.err) << command[0] << " " << command[1];
      EXPECT_EQ(withTable.exitCode, withRom.exitCode) << command[0] << " " << command[1];
    }
    // Read back, its entries that can never be matched are unknown.
    std::string expected = Tarvex({"table", "--rom", rom}).out;
    // The text replaced, "# 1563: empty", is 13 characters long. A table comment carries no entry,
    // so the reason it states is lost on reading.
    expected.replace(expected.find("# 1563: empty"), 13, "# 1563: unknown");
    const std::string byte = "# 1602: byte 53 at position 2 has no character";
    expected.replace(expected.find(byte), byte.size(), "# 1602: unknown");
    const std::string again = Tarvex({"table", "--table", table}).out;
    // Compared from the first line break on, because the header lines name different sources, the
    // image and the table.
    EXPECT_EQ(again.substr(again.find('\n')), expected.substr(expected.find('\n')));
  }
}

TEST(TableCommand, ReadsAnotherToolsTable) {
  TemporaryFolder folder;
  // A byte order mark and CRLF line breaks must not disturb the reading. Of the eight lines, 1501
  // gives the entry, 91=a agrees with the game's characters and the note is a comment. The other
  // five, /00, *FE, 50=, 1500 and 1502=, are the ones counted as passed over.
  const std::string table = WriteText(folder.Path() / "other.tbl",
                                      "\xEF\xBB\xBF/00=[END]\r\n*FE\r\n50=\r\n91=a\r\n1500=x\r\n"
                                      "1501= in the \r\n1502=\r\n# note\r\n");
  const ProgramRun compressed = Tarvex({"compress", "--table", table, " in the Hello"});
  EXPECT_EQ(compressed.exitCode, 0);
  EXPECT_EQ(compressed.err, "tarvex-cli: " + table +
                                ": 5 lines passed over: they give no "
                                "dictionary entry.\n");
  // "Hello" is no entry of this table, so it costs one byte for each letter.
  EXPECT_EQ(compressed.out, "[15 01][78][95][9C][9C][9F]\n");

  const ProgramRun back = Tarvex({"decompress", "--table", table}, "[15 01]\n[15 02]\n");
  EXPECT_EQ(back.exitCode, 1);
  EXPECT_EQ(back.out, " in the \n\n");
  EXPECT_NE(back.err.find("-:2: Code [15 02] at position 1 stands for a dictionary entry that " +
                          table + " gives no text for.\n"),
            std::string::npos);

  const ProgramRun listed = Tarvex({"dictionary", "--table", table});
  // Codes without a text are left out of this list, whereas usage below shows them with an empty
  // text.
  EXPECT_EQ(listed.out, "[15 01]\t\" in the \"\n");
  const ProgramRun usage = Tarvex({"usage", "--table", table}, " in the \n");
  EXPECT_NE(usage.out.find("[15 01]\t1\t6\t\" in the \"\n[15 02]\t0\t0\t\"\"\n"),
            std::string::npos);
  // The entries counted are 1 to 767, and one of them was used, which leaves 766. That one writes
  // 8 characters in 2 bytes and so saves the 6 shown in its row.
  EXPECT_TRUE(
      usage.out.ends_with("1 lines, 8 characters, 2 bytes encoded, 766 entries never used\n"));
}

TEST(TableCommand, RefusesABadTableWithItsLine) {
  TemporaryFolder folder;
  const struct {
    std::string content;
    std::string message;
  } cases[] = {
      {"1501=a\n1502\n",
       ":2: no '=' on this line; a table line is HEX=text, such as 1501= in the ."},
      {"150=a\n", ":1: an odd number of hexadecimal digits in front of '='; each byte takes two."},
      {"15x1=a\n",
       ":1: in front of '=' a table line holds hexadecimal digits only, two for each byte."},
      {"1501=a\n\n1501=b\n", ":3: these bytes were already given on line 1."},
      {"1501=caf\xC3\xA9\n",
       ":1: the character \"\xC3\xA9\" has no byte in the game's character table."},
      {"1501=a\n91=b\n",
       ":2: byte 91 is \"a\" in the game's character table, not \"b\"; that table cannot be "
       "changed "
       "here."},
      {"1501=a\n# \xE9t\xE9\n", ":2: this is not UTF-8 text; a table file must be saved as UTF-8."},
      {"/00=[END]\n91=a\n",
       ": no line gives a dictionary entry (1501 to 17FF with a text), so there is no dictionary "
       "to "
       "use; a table of the script alone does not name one."},
  };
  for (const auto& c : cases) {
    const std::string table = WriteText(folder.Path() / "bad.tbl", c.content);
    for (const std::string command : {"compress", "decompress", "usage", "dictionary", "table"}) {
      const ProgramRun run = Tarvex({command, "--table", table}, "Hello\n");
      EXPECT_EQ(run.exitCode, 1) << c.content;
      // Nothing may be printed before the whole table has been read, even when the bad line comes
      // after a good entry.
      EXPECT_EQ(run.out, "") << c.content;
      EXPECT_EQ(run.err, "tarvex-cli: " + table + c.message + "\n") << c.content;
    }
  }
  const ProgramRun missing =
      Tarvex({"compress", "--table", (folder.Path() / "none.tbl").string(), "a"});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.out, "");
}

TEST(TableCommand, FitWritesTheWholeTable) {
  TemporaryFolder folder;
  const std::string rom = Image().WriteTo(folder.Path() / "game.smc").string();
  std::string script;
  // Twenty copies give the fit repeated phrases that are worth an entry.
  for (int copy = 0; copy < 20; ++copy) {
    script += "@Would you like to hear the news about the meteor?\n";
  }
  const ProgramRun listed = Tarvex({"fit", "--rom", rom}, script);
  const ProgramRun table = Tarvex({"fit", "--as-table", "--rom", rom}, script);
  ASSERT_EQ(table.exitCode, 0) << table.err;
  // --as-table changes what goes to standard output; the summary on standard error stays the same.
  EXPECT_EQ(table.err, listed.err);
  EXPECT_TRUE(table.out.starts_with(
      "# tarvex-cli fit: dictionary of \"game.smc\" with the proposal applied\n13=/\n"));
  // The table is the image's but for the entries the listing names.
  const std::string before = Tarvex({"table", "--rom", rom}).out;
  std::vector<std::string> changed;
  std::size_t differ = 0;
  // The header line is cut off both tables, as it differs by design. What follows can be compared
  // line by line because each code keeps its place.
  std::istringstream beforeLines(before.substr(before.find('\n') + 1));
  std::istringstream afterLines(table.out.substr(table.out.find('\n') + 1));
  for (std::string was, is; std::getline(beforeLines, was) && std::getline(afterLines, is);) {
    if (was != is) {
      ++differ;
      // Builds the listing's form of the code from the first four digits of the table line:
      // "1563=text" gives "[15 63]" and a tab.
      const std::string code = "[" + is.substr(0, 2) + " " + is.substr(2, 2) + "]\t";
      EXPECT_NE(listed.out.find(code), std::string::npos) << is;
    }
  }
  EXPECT_GT(differ, 0u);
  // As each changed line was found in the listing, equal counts also show that the listing names
  // no entry that stayed the same.
  EXPECT_EQ(differ,
            static_cast<std::size_t>(std::count(listed.out.begin(), listed.out.end(), '\n')));
  // Compressing with it gives what the fit reported, as compressing with the
  // image gives what the fit started from.
  const std::string fitted = WriteText(folder.Path() / "fit.tbl", table.out);
  // Uses --shortest because the fit's summary states its figures in fewest bytes; greedy totals
  // could differ from them.
  const ProgramRun withImage = Tarvex({"compress", "--shortest", "--json", "--rom", rom}, script);
  const ProgramRun withTable =
      Tarvex({"compress", "--shortest", "--json", "--table", fitted}, script);
  ASSERT_EQ(withImage.exitCode, 0) << withImage.err;
  ASSERT_EQ(withTable.exitCode, 0) << withTable.err;
  EXPECT_EQ(withTable.err, "");
  const long long withImageBytes = TotalBytes(withImage.out);
  const long long withTableBytes = TotalBytes(withTable.out);
  EXPECT_LT(withTableBytes, withImageBytes);
  // Both totals come from separate compress runs, so the fit's own figures are checked against
  // real output.
  EXPECT_NE(table.err.find("tarvex-cli: Fewest bytes: " + std::to_string(withImageBytes) +
                           " bytes with the image's dictionary, " + std::to_string(withTableBytes) +
                           " with the proposal.\n"),
            std::string::npos)
      << table.err;
}

TEST(TableCommand, UsageErrors) {
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      {{"compress", "--table", "t.tbl", "--rom", "g.smc", "a"},
       "--table and --rom do not go together: the dictionary comes from one"},
      {{"compress", "--table", "t.tbl", "--force", "a"}, "--force goes with --rom"},
      {{"table", "--json"}, "table prints a table file; --json does not go with it"},
      {{"table", "text"}, "table takes no text"},
      {{"compress", "--as-table", "a"}, "--as-table goes with fit"},
      {{"fit", "--table", "t.tbl"},
       "fit needs --rom: it fits the entries of a ROM image, not of a table"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = Tarvex(c.arguments);
    // Wrong usage ends with 2, apart from the 1 of a table that cannot be read.
    EXPECT_EQ(run.exitCode, 2) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}

}  // namespace
