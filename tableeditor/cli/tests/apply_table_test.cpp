// SPDX-License-Identifier: GPL-3.0-or-later
// The built program applying table files, end to end on fixture images.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "gametext/code_notation.h"
#include "gametext/game_charset.h"
#include "gametext/hex_text.h"
#include "gametext/rom_layout.h"
#include "gametext/tests/support/run_program.h"
#include "gametext/tests/support/same_bytes.h"
#include "gametext/tests/support/same_bytes_assertion.h"
#include "gametext/tests/support/smc_image_builder.h"
#include "gametext/tests/support/temporary_folder.h"
#include "housewords/json_string.h"

namespace {

using testsupport::ProgramRun;
using testsupport::ReadWholeFile;
using testsupport::RunProgram;
using testsupport::SameBytes;
using testsupport::SmcImageBuilder;
using testsupport::TemporaryFolder;

// The fixture images the two builds are compared on, with an entry that holds
// no character ([15 64]) and one that holds byte 53, which shows as nothing,
// at its position 2 ([16 02]): the two kinds of entry a table names only in a
// comment.
SmcImageBuilder Fixture() {
  // Entry 5 holds just three characters and entry 100 none, which the tests use for texts that are
  // too long. Entry 767 is made of marks such as # and =, so that a text holding them must come
  // through a table unharmed.
  return SmcImageBuilder()
      .EntryText(1, " in the ")
      .EntryText(2, "Hello")
      .EntryText(5, "the")
      .Entry(100, {})
      .Entry(258, {0x71, 0x53, 0x72})
      .EntryText(300, " there")
      .EntryText(600, "town")
      .EntryText(767, "/#+-\\<=>?");
}

// Writes the code as a table does, without brackets or a blank: index 600 is 2 * 256 + 88, which
// gives section 17, entry 58 and so \"1758\".
std::string TableCode(std::size_t index) {
  const gametext::DictionaryCode code = gametext::CodeOfIndex(index);
  std::string written;
  gametext::AppendHexByte(written, code.section);
  gametext::AppendHexByte(written, code.entry);
  return written;
}

// The fixture's dictionary as a table in the form `tarvex-cli table` prints:
// the header, the 84 characters in byte order, then every entry, those that
// can never be matched as comments.
std::string TableOfFixture() {
  std::string table = "# tarvex-cli table: dictionary of \"game.smc\"\n";
  for (unsigned byte = 0; byte < 256; ++byte) {
    // Only bytes that decode to a character get a line, since a table has nothing to put after '='
    // for the others.
    const auto shown = gametext::DecodeGameChar(static_cast<gametext::GameByte>(byte));
    if (shown.kind == gametext::DecodedKind::kCharacter) {
      gametext::AppendHexByte(table, static_cast<std::uint8_t>(byte));
      table += "=" + std::string(1, shown.character) + "\n";
    }
  }
  const gametext::CompressionTable entries = Fixture().ExpectedTable();
  // Index 0 is left out, so the loop gives 767 lines.
  for (std::size_t index = 1; index < gametext::kCompressionTableSize; ++index) {
    // These two indexes are tied to Fixture(): 100 is 0x64 in section 15, and 258 is 256 + 2,
    // entry 02 of section 16. Changing those entries there means changing the comments here.
    if (index == 100) {
      table += "# 1564: empty\n";
    } else if (index == 258) {
      table += "# 1602: byte 53 at position 2 has no character\n";
    } else {
      table += TableCode(index) + "=" + entries[index] + "\n";
    }
  }
  return table;
}

// `table` with the line of `code` put as `line`.
std::string WithTableLine(const std::string& table, std::string_view code, std::string_view line) {
  // The line break in front and the '=' behind make the match a whole code at the start of a line,
  // not the same digits inside a text. The header line has no break before it and so cannot be
  // replaced.
  const std::size_t at = table.find("\n" + std::string(code) + "=");
  EXPECT_NE(at, std::string::npos) << code;
  const std::size_t end = table.find('\n', at + 1);
  return table.substr(0, at + 1) + std::string(line) + table.substr(end);
}

// Hands the path back so that a file can be written and named in one expression. The text goes out
// as bytes, so a case may hold some that are not UTF-8.
std::filesystem::path WriteText(const std::filesystem::path& file, const std::string& text) {
  testsupport::WriteWholeFile(file, std::vector<std::uint8_t>(text.begin(), text.end()));
  return file;
}

// `input` is what the program gets on standard input, used when no file of lines is named.
ProgramRun Vesplin(const std::vector<std::string>& arguments, const std::string& input = "") {
  return RunProgram(VESPLIN_CLI_PATH, arguments, input);
}

// Three runs share one image in each form. The unedited table and the dry run have to leave it as
// built, or the last run would start from other bytes than the expected image assumes.
TEST(ApplyTable, TheTableOfAnImageEditedChangesExactlyTheEditedEntries) {
  TemporaryFolder folder;
  const std::string table = TableOfFixture();
  // One header, 84 characters and 767 entries make 852 lines; a miscounted table would weaken what
  // the runs below show.
  ASSERT_EQ(std::count(table.begin(), table.end(), '\n'), 1 + 84 + 767);
  // The new text \" at \" has 4 characters for an entry of 8, so four blanks are expected to fill
  // it up, while \"city\" fits the 4 of \"town\" exactly.
  std::string edited = WithTableLine(table, "1501", "1501= at ");
  edited = WithTableLine(edited, "1758", "1758=city");
  // The copier header shifts the dictionary within the file, so each form proves its own offsets.
  for (const auto form : {gametext::RomForm::kSmc, gametext::RomForm::kHeaderless}) {
    SCOPED_TRACE(form == gametext::RomForm::kSmc ? "smc" : "headerless");
    const SmcImageBuilder builder = Fixture().Form(form);
    const auto rom = builder.WriteTo(folder / "game.smc");
    const auto unedited = WriteText(folder / "game.tbl", table);
    const auto tbl = WriteText(folder / "edited.tbl", edited);

    // Every entry is given the text it already has, which must count as no change. The empty error
    // output also shows that comments and agreeing character lines are not reported as passed
    // over.
    const ProgramRun same = Vesplin({"apply", rom.string(), unedited.string()});
    EXPECT_EQ(same.exitCode, 0) << same.err;
    EXPECT_EQ(same.out, "0 entries changed.\n");
    EXPECT_EQ(same.err, "");
    EXPECT_TRUE(SameBytes(builder.Build(), ReadWholeFile(rom)));

    // The change lines must match those of the real run below; only the closing count is worded
    // differently.
    const ProgramRun dryRun = Vesplin({"apply", "--dry-run", rom.string(), tbl.string()});
    EXPECT_EQ(dryRun.exitCode, 0) << dryRun.err;
    EXPECT_EQ(dryRun.out,
              "[15 01]\t\" in the \"\t\" at     \"\n"
              "[17 58]\t\"town\"\t\"city\"\n"
              "2 entries would change; nothing was written.\n");
    EXPECT_EQ(dryRun.err, "");
    EXPECT_TRUE(SameBytes(builder.Build(), ReadWholeFile(rom)));

    const ProgramRun run = Vesplin({"apply", rom.string(), tbl.string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out,
              "[15 01]\t\" in the \"\t\" at     \"\n"
              "[17 58]\t\"town\"\t\"city\"\n"
              "2 entries changed.\n");
    EXPECT_EQ(run.err, "");
    // The same layout with the two texts: every other byte as it was.
    EXPECT_TRUE(
        SameBytes(Fixture().EntryText(1, " at     ").EntryText(600, "city").Form(form).Build(),
                  ReadWholeFile(rom)));
  }
}

TEST(ApplyTable, ReadsStandardInputWithCrlfAByteOrderMarkAndSaysWhatItPassedOver) {
  TemporaryFolder folder;
  const SmcImageBuilder builder = Fixture();
  const auto rom = builder.WriteTo(folder / "game.smc");
  // Seven lines count as passed over: 00, 50, 1500, 1C02, 1C0201 and the two starting with / and
  // *. The comment, the empty line and \"91=a\", which agrees with the game, do not count. Entry
  // 1505 already reads \"the\", so 1502 is the one change.
  const std::string table =
      "\xEF\xBB\xBF# from another tool\r\n\r\n"
      "00=\r\n50=\r\n91=a\r\n1500= \r\n1C02=name\r\n1C0201=\r\n/=\\n\r\n*=end\r\n"
      "1502=Hi!\r\n1505=the\r\n";
  // With no file named after the image, the table comes from standard input, and messages call it
  // \"-\".
  const ProgramRun run = Vesplin({"apply", rom.string()}, table);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "[15 02]\t\"Hello\"\t\"Hi!  \"\n1 entry changed.\n");
  EXPECT_EQ(run.err, "vesplin-cli: -: 7 lines passed over: they give no dictionary entry.\n");
  // \"Hi!\" is 3 characters in an entry of 5, so two blanks take the place of the rest of
  // \"Hello\".
  EXPECT_TRUE(SameBytes(Fixture().EntryText(2, "Hi!  ").Build(), ReadWholeFile(rom)));
}

// Every refused line of a table is named, in line order, as a list's are.
TEST(ApplyTable, RefusesEveryFaultyLineAndWritesNothing) {
  TemporaryFolder folder;
  const SmcImageBuilder builder = Fixture();
  const auto rom = builder.WriteTo(folder / "game.smc");
  const auto tbl = WriteText(folder / "t.tbl",
                             "1501= on the \n"  // fine, but not written
                             "1502=a*b\n"       // a character without a code
                             "1505=these\n"     // longer than the entry
                             "1503=\n"          // an empty text
                             "91=b\n"           // not the game's character
                             "1602=x\n"         // an entry holding a byte that shows as nothing
                             "1564=x\n");       // an entry with no room
  const std::string t = tbl.string();

  const ProgramRun run = Vesplin({"apply", rom.string(), t});

  EXPECT_EQ(run.exitCode, 1);
  // The first line is good, yet its change must not be printed, because one refused line stops
  // them all.
  EXPECT_EQ(run.out, "");
  // Positions count from 1, so the \"*\" of \"a*b\" is at 2. Six of the seven lines are refused,
  // and the summary has to give that number.
  EXPECT_EQ(run.err,
            "vesplin-cli: " + t + ":2: Character \"*\" at position 2 has no game code.\n" +
                "vesplin-cli: " + t +
                ":3: the text is 5 characters long, but entry [15 05] holds at most 3.\n" +
                "vesplin-cli: " + t +
                ":4: entry [15 03] is given an empty text, which in a table means that its text "
                "is unknown, not that the entry is blank; give its text, or take the line out.\n" +
                "vesplin-cli: " + t +
                ":5: byte 91 is \"a\" in the game's character table, not \"b\"; that table "
                "cannot be changed here.\n" +
                "vesplin-cli: " + t +
                ":6: In the ROM image, entry [16 02] holds the byte 53 at position 2, which "
                "stands for no character this editor can show; saving over it would garble the "
                "entry.\n" +
                "vesplin-cli: " + t +
                ":7: the text is 1 characters long, but entry [15 64] holds at most 0.\n" +
                "vesplin-cli: 6 lines refused; nothing was written.\n");
  EXPECT_TRUE(SameBytes(builder.Build(), ReadWholeFile(rom)));
}

// These faults concern the file as a whole, so a single reason is given, followed by the plain
// closing line instead of a count of refused lines.
TEST(ApplyTable, RefusesAWholeFileThatIsNoTableOrMixesTheForms) {
  TemporaryFolder folder;
  const SmcImageBuilder builder = Fixture();
  const auto rom = builder.WriteTo(folder / "game.smc");
  const struct {
    std::string content;
    std::string reason;
  } cases[] = {
      {"1501=a\n1502\n",
       "2: no '=' on this line; a table line is HEX=text, such as 1501= in the ."},
      {"1501=a\n150=b\n",
       "2: an odd number of hexadecimal digits in front of '='; each byte takes two."},
      {"1501=a\n15G1=b\n",
       "2: in front of '=' a table line holds hexadecimal digits only, two for each byte."},
      {"1501=a\n\n15ff=b\n15FF=c\n", "4: these bytes were already given on line 3."},
      {"1501=a\n1502=caf\xE9\n", "2: this is not UTF-8 text; a table file must be saved as UTF-8."},
      {"# made here\n1501=a\n[15 02]\t\"b\"\n",
       "3: a line in the form list prints, in a table file; a file is a table or a list, never "
       "both."},
      {"[15 01]\t\"a\"\n1502=b\n",
       "2: a table line (HEX=text), in a file of lines in the form list prints; a file is a list "
       "or a table, never both."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    const auto file = WriteText(folder / "t.tbl", c.content);
    const ProgramRun run = Vesplin({"apply", rom.string(), file.string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    // The reason follows the file name and a colon directly, so its leading number completes the
    // usual name:line form.
    EXPECT_EQ(run.err, "vesplin-cli: " + file.string() + ":" + c.reason +
                           "\nvesplin-cli: nothing was written.\n");
  }
  // One check after the loop is enough, as the cases share the image and a write by an earlier one
  // would still show.
  EXPECT_TRUE(SameBytes(builder.Build(), ReadWholeFile(rom)));
}

}  // namespace
