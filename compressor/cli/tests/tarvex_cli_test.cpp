// SPDX-License-Identifier: GPL-3.0-or-later
// The built program, run end to end on fixture images.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "gametext/game_text.h"
#include "gametext/rom_layout.h"
#include "gametext/tests/support/run_program.h"
#include "gametext/tests/support/smc_image_builder.h"
#include "gametext/tests/support/temporary_folder.h"
#include "housewords/json_string.h"

namespace {

using testsupport::ProgramRun;
using testsupport::ReadWholeFile;
using testsupport::RunProgram;
using testsupport::SmcImageBuilder;
using testsupport::TemporaryFolder;

// Starts the program at TARVEX_CLI_PATH as a separate process for each call and checks what a user
// would see: exit status, standard output and standard error. Tests that need a ROM image have
// SmcImageBuilder write one into a temporary folder, then pass its path with --rom. Exit status 0
// means success, 1 a refused text, code or file or a failed output, and 2 wrong usage. Later tests
// redirect the output or change the environment of the process to make writing fail.
ProgramRun Tarvex(const std::vector<std::string>& arguments, const std::string& input = "") {
  return RunProgram(TARVEX_CLI_PATH, arguments, input);
}

// A text argument gives one line of codes, and standard input gives one line for each line read.
// The empty second line stays empty, the CR of the third is dropped before matching, and the
// unfinished last line "x" still ends in a line break on output.
TEST(TarvexCli, CompressesATextOrEachLineOfInput) {
  const ProgramRun one = Tarvex({"compress", "er in the "});
  EXPECT_EQ(one.exitCode, 0);
  EXPECT_EQ(one.out, "[15 E0][17 68][15 68]\n");
  EXPECT_EQ(one.err, "");

  const ProgramRun lines = Tarvex({"compress"}, "Hi\n\n in the \r\nx");
  EXPECT_EQ(lines.exitCode, 0);
  EXPECT_EQ(lines.out, "[78][99]\n\n[15 01]\n[A8]\n");

  // An editor's byte-order mark in front of the first line is no text.
  const ProgramRun marked = Tarvex({"compress"}, "\xEF\xBB\xBFHi\r\n");
  EXPECT_EQ(marked.exitCode, 0);
  EXPECT_EQ(marked.out, "[78][99]\n");
  EXPECT_EQ(marked.err, "");
}

TEST(TarvexCli, JsonGivesTheFiguresTheWindowShows) {
  // The first line has 8 characters and takes 2 bytes, so 6 are saved and the ratio is 75 percent.
  // The second finds no entry: its 8 characters, quotation marks included, take 8 single codes,
  // which saves nothing. Those marks are escaped in the JSON text but counted once each.
  const ProgramRun run = Tarvex({"compress", "--json"}, " in the \n\"quoted\"\n");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out,
            "{\"text\": \" in the \", \"codes\": \"[15 01]\", \"bytes\": 2, \"ratio\": 75, "
            "\"saved\": 6}\n"
            "{\"text\": \"\\\"quoted\\\"\", \"codes\": \"[52][A1][A5][9F][A4][95][94][52]\", "
            "\"bytes\": 8, \"ratio\": 0, \"saved\": 0}\n");
}

TEST(TarvexCli, RefusesTextWithoutGameCodesButCompressesTheOtherLines) {
  // Positions count from 1, so the "&" of "AB&CD" is at 3. The "-:2:" in the message is standard
  // input and its line number, and the blank output line keeps the later codes level with their
  // input lines.
  const ProgramRun plain = Tarvex({"compress"}, "ok\nAB&CD\nx\n");
  EXPECT_EQ(plain.exitCode, 1);
  EXPECT_EQ(plain.out, "[9F][9B]\n\n[A8]\n");
  EXPECT_EQ(plain.err, "tarvex-cli: -:2: Character \"&\" at position 3 has no game code.\n");

  // With --json the refusal is an object on standard output, in place of the codes, and the exit
  // status is still 1.
  const ProgramRun json = Tarvex({"compress", "--json", "a\tb"});
  EXPECT_EQ(json.exitCode, 1);
  EXPECT_EQ(json.out,
            "{\"text\": \"a\\tb\", \"error\": \"Tab at position 2 has no game code.\"}\n");
}

TEST(TarvexCli, UsesTheDictionaryOfARomImage) {
  // An entry's code is its index in two bytes, with 0x15 added to the upper one. Entry 5 is [15
  // 05]; entry 600 is 0x258, so 0x15 + 2 and 0x58 give [17 58].
  TemporaryFolder folder;
  const auto rom =
      SmcImageBuilder().EntryText(5, "the").EntryText(600, "Hi").WriteTo(folder / "game.smc");
  const auto before = ReadWholeFile(rom);
  const ProgramRun run = Tarvex({"compress", "--rom", rom.string(), "the Hi"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, "[15 05][50][17 58]\n");
  // Compressing with a ROM's dictionary must leave the image as it was, byte for byte.
  EXPECT_EQ(ReadWholeFile(rom), before);
}

TEST(TarvexCli, ChecksTheRomImageLikeTheWindow) {
  TemporaryFolder folder;
  const auto badTestByte = SmcImageBuilder().TestByte(0x2A).WriteTo(folder / "t.smc");
  const auto otherTitle =
      SmcImageBuilder().Title("EARTH BOUNX").EntryText(9, "Hi").WriteTo(folder / "x.smc");
  const auto ghost =
      SmcImageBuilder().Title("EARTH BOUND     Boo!").EntryText(9, "Hi").WriteTo(folder / "g.smc");
  // A wrong test byte is refused outright, while a wrong title is refused with a hint and accepted
  // once --force is given. The ghost title adds text after "EARTH BOUND" and passes without
  // --force: its message goes to standard error, but the status stays 0 and the codes are printed
  // as usual.
  const struct {
    std::vector<std::string> arguments;
    int exitCode;
    std::string out;
    std::string err;
  } cases[] = {
      {{"compress", "--rom", badTestByte.string(), "Hi"},
       1,
       "",
       "tarvex-cli: " + housewords::JsonString(badTestByte.string()) +
           ": the test byte used to check for the compression table is 2A; it should be 0. "
           "Make sure it is an EarthBound ROM (SMC or headerless) and not corrupted.\n"},
      {{"compress", "--rom", otherTitle.string(), "Hi"},
       1,
       "",
       "tarvex-cli: " + housewords::JsonString(otherTitle.string()) +
           ": invalid header: it should read \"EARTH BOUND\" but reads \"EARTH BOUNX\". Use "
           "--force to load it anyway.\n"},
      {{"compress", "--force", "--rom", otherTitle.string(), "Hi"}, 0, "[15 09]\n", ""},
      {{"compress", "--rom", ghost.string(), "Hi"},
       0,
       "[15 09]\n",
       "The Tiny Li'l Ghost speaks! ARRRRRGH! Argle-shnargle-wargle!\n"},
      {{"compress", "--rom", (folder / "missing.smc").string(), "Hi"},
       1,
       "",
       "tarvex-cli: " + housewords::JsonString((folder / "missing.smc").string()) +
           ": error 2: No such file or directory\n"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = Tarvex(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.err;
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
  }
  // Trying to open a missing image must not create it.
  EXPECT_FALSE(std::filesystem::exists(folder / "missing.smc"));
}

TEST(TarvexCli, ReadsAHeaderlessImageAsItsSmcForm) {
  TemporaryFolder folder;
  // Both images get the same entries and differ just in their form, so any difference in output
  // comes from how the form is read.
  const auto shape = [](gametext::RomForm form) {
    return SmcImageBuilder().Form(form).EntryText(9, "Hi").EntryText(300, " there");
  };
  const auto smc = shape(gametext::RomForm::kSmc).WriteTo(folder / "game.smc");
  const auto bare = shape(gametext::RomForm::kHeaderless).WriteTo(folder / "game.sfc");
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"dictionary", "--rom"}, {"compress", "--rom"}}) {
    std::vector<std::string> withSmc = arguments;
    std::vector<std::string> withBare = arguments;
    withSmc.push_back(smc.string());
    withBare.push_back(bare.string());
    // compress needs a text to work on, whereas dictionary refuses one, so the words are added for
    // compress alone.
    if (arguments.front() == "compress") {
      withSmc.push_back("Hi there");
      withBare.push_back("Hi there");
    }
    const ProgramRun fromSmc = Tarvex(withSmc);
    const ProgramRun fromBare = Tarvex(withBare);
    EXPECT_EQ(fromBare.exitCode, 0) << fromBare.err;
    EXPECT_EQ(fromBare.out, fromSmc.out);
    EXPECT_EQ(fromBare.err, "");
  }
  // The loop shows that both forms agree, which they would also do if both were read wrongly. This
  // pins the actual codes: entry 9 is [15 09], and entry 300 is 0x12C, hence [16 2C].
  EXPECT_EQ(Tarvex({"compress", "--rom", bare.string(), "Hi there"}).out, "[15 09][16 2C]\n");
}

TEST(TarvexCli, ReadsAnImageWithoutWritePermissionAndLeavesItUntouched) {
  TemporaryFolder folder;
  namespace fs = std::filesystem;
  // A privileged user can open files regardless of their permission bits, which would make this
  // test pass without proving anything. The program is therefore run as an unprivileged user, from
  // a path that user can reach.
  const auto program = testsupport::ShareWithUnprivilegedUser(folder.Path(), TARVEX_CLI_PATH);
  const auto rom = SmcImageBuilder().EntryText(5, "the").WriteTo(folder / "read-only.smc");
  testsupport::MakeReadOnly(rom);
  // The contents and the time are taken after the image is written and made read-only, so that any
  // later change can come from the run alone.
  const auto before = ReadWholeFile(rom);
  const auto modified = fs::last_write_time(rom);

  const ProgramRun run = RunProgram(program, {"compress", "--rom", rom.string(), "the"}, "",
                                    testsupport::Privileges::kUnprivileged);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "[15 05]\n");
  EXPECT_EQ(ReadWholeFile(rom), before);
  EXPECT_EQ(fs::last_write_time(rom), modified);
}

// Windows passes arguments in UTF-16; the program must see the same UTF-8
// words as elsewhere, and print them back unchanged.
TEST(TarvexCli, NonAsciiWordsArriveAsTheirCharacters) {
  const ProgramRun run = Tarvex({"compress", "caf\xC3\xA9"});
  EXPECT_EQ(run.exitCode, 1);
  // The expected message is built by the library's own function for the character é at position 4.
  EXPECT_EQ(run.err, "tarvex-cli: " + gametext::UnencodableMessage({U'\u00E9', 4}) + "\n");
  // That function would hide a fault shared by both sides, so the UTF-8 bytes of é are also looked
  // for directly.
  EXPECT_NE(run.err.find("\xC3\xA9"), std::string::npos) << run.err;
}

TEST(TarvexCli, ListsTheActiveDictionary) {
  const ProgramRun builtIn = Tarvex({"dictionary"});
  EXPECT_EQ(builtIn.exitCode, 0);
  EXPECT_TRUE(builtIn.out.starts_with("[15 01]\t\" in the \"\n[15 02]\t"));
  // The built-in list starts at [15 01], which leaves 767 of the 768 indexes; a ROM's list below
  // starts at [15 00] and has all 768.
  EXPECT_EQ(std::count(builtIn.out.begin(), builtIn.out.end(), '\n'), 767);

  TemporaryFolder folder;
  // Entry 2 is given no bytes at all and must still be listed, as "", or the entries after it
  // would no longer match their codes. Entry 767 is the last index, 0x2FF, and so [17 FF].
  const auto rom = SmcImageBuilder().Entry(2, {}).EntryText(767, "spi").WriteTo(folder / "g.smc");
  const ProgramRun loaded = Tarvex({"dictionary", "--rom", rom.string()});
  EXPECT_EQ(loaded.exitCode, 0);
  EXPECT_TRUE(loaded.out.starts_with("[15 00]\t\" \"\n[15 01]\t\"e1\"\n[15 02]\t\"\"\n[15 03]"));
  EXPECT_EQ(std::count(loaded.out.begin(), loaded.out.end(), '\n'), 768);
  EXPECT_TRUE(loaded.out.ends_with("[17 FF]\t\"spi\"\n"));

  const ProgramRun json = Tarvex({"dictionary", "--json", "--rom", rom.string()});
  // The JSON form is one array with an object on each line; the start and the end are checked to
  // catch a missing bracket or a comma after the last object.
  EXPECT_TRUE(
      json.out.starts_with("[\n  {\"index\": 0, \"code\": \"[15 00]\", \"text\": \" \"},\n"));
  EXPECT_TRUE(
      json.out.ends_with("  {\"index\": 767, \"code\": \"[17 FF]\", \"text\": \"spi\"}\n]\n"));
}

TEST(TarvexCli, CompressesInTheFewestBytesWhenAskedAndSaysWhatGreedyTakes) {
  // The greedy way spends three entries, 6 bytes, on "er in the ". Spelling "e" and "r" as single
  // codes leaves " in the " whole for [15 01], which makes 1 + 1 + 2 = 4 bytes.
  const ProgramRun plain = Tarvex({"compress", "--shortest"}, "er in the \nHi\n");
  EXPECT_EQ(plain.exitCode, 0);
  EXPECT_EQ(plain.out, "[95][A2][15 01]\n[78][99]\n");

  const ProgramRun json = Tarvex({"compress", "--shortest", "--json", "er in the "});
  EXPECT_EQ(json.exitCode, 0);
  // The figures describe the shorter result: 10 characters in 4 bytes save 6, or 60 percent. The
  // greedy size of 6 stands beside them for comparison.
  EXPECT_EQ(json.out,
            "{\"text\": \"er in the \", \"codes\": \"[95][A2][15 01]\", \"bytes\": 4, "
            "\"ratio\": 60, \"saved\": 6, \"greedy_bytes\": 6}\n");

  const ProgramRun refused = Tarvex({"compress", "--shortest"}, "ok\nAB&CD\n");
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refused.out, "[9F][9B]\n\n");
  EXPECT_EQ(refused.err, "tarvex-cli: -:2: Character \"&\" at position 3 has no game code.\n");
}

TEST(TarvexCli, DecompressesCodesBackIntoText) {
  // Hexadecimal digits are accepted in lower case too, here in [a2].
  const ProgramRun one = Tarvex({"decompress", "[95][a2][15 01]"});
  EXPECT_EQ(one.exitCode, 0);
  EXPECT_EQ(one.out, "er in the \n");
  EXPECT_EQ(one.err, "");

  const ProgramRun lines = Tarvex({"decompress"}, "[78][99]\n\n[15 01]\r\n[7G]\n[A8]");
  EXPECT_EQ(lines.exitCode, 1);
  EXPECT_EQ(lines.out, "Hi\n\n in the \n\nx\n");
  EXPECT_EQ(lines.err,
            "tarvex-cli: -:4: Malformed code at position 1: codes are written \"[XX]\", or "
            "\"[15 XX]\" to \"[17 XX]\", in hexadecimal.\n");

  // The position is that of the code's opening bracket, counted in characters from 1. "[78]" fills
  // positions 1 to 4, so [00] is at 5.
  const ProgramRun json = Tarvex({"decompress", "--json"}, "[52][78][52]\n[78][00]\n");
  EXPECT_EQ(json.exitCode, 1);
  EXPECT_EQ(json.out,
            "{\"codes\": \"[52][78][52]\", \"text\": \"\\\"H\\\"\"}\n"
            "{\"codes\": \"[78][00]\", \"error\": \"Code [00] at position 5 stands for no "
            "character.\"}\n");
}

TEST(TarvexCli, DecompressesThroughARomDictionaryButNotEntriesWithUnreadableBytes) {
  TemporaryFolder folder;
  const auto rom = SmcImageBuilder()
                       .EntryText(5, "the")
                       .Entry(7, {0x91, 0x8B, 0x92})  // the reader drops 0x8B: "ab"
                       .WriteTo(folder / "game.smc");
  // Entry 5 turns back into text, but [15 07] is refused: giving "ab" for it would silently lose
  // the byte 0x8B.
  const ProgramRun run = Tarvex({"decompress", "--rom", rom.string()}, "[15 05][50]\n[15 07]\n");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, "the \n\n");
  EXPECT_EQ(run.err,
            "tarvex-cli: -:2: Code [15 07] at position 1 stands for a dictionary entry that "
            "holds a byte that reads as nothing.\n");
  // Nor does compress use that entry for the text it reads as.
  EXPECT_EQ(Tarvex({"compress", "--rom", rom.string(), "ab"}).out, "[91][92]\n");
}

TEST(TarvexCli, DecompressGivesBackWhatCompressWrote) {
  TemporaryFolder folder;
  const auto rom = SmcImageBuilder()
                       .EntryText(5, "the ")
                       .EntryText(300, " quick")
                       .EntryText(700, "own fox")
                       .WriteTo(folder / "game.smc");
  // The script holds an empty line, leading "@" and some rarer signs, and ends in a line break.
  // Each of its characters needs a game code, or compress would exit with 1 and stop the test.
  const std::string script =
      "The quick brown fox jumps over the lazy dog.\n@Do you want to rest?\n\ner in the /#\\\n";
  // Both directions must use the same dictionary, because a code such as [15 05] stands for
  // different text in another one.
  for (const std::vector<std::string>& dictionary :
       {std::vector<std::string>{}, std::vector<std::string>{"--rom", rom.string()}}) {
    for (const bool shortest : {false, true}) {
      std::vector<std::string> compress = {"compress"};
      compress.insert(compress.end(), dictionary.begin(), dictionary.end());
      if (shortest) {
        compress.push_back("--shortest");
      }
      const ProgramRun codes = Tarvex(compress, script);
      // Decompressing the output of a failed run would prove nothing, so the test stops here.
      ASSERT_EQ(codes.exitCode, 0) << codes.err;
      std::vector<std::string> decompress = {"decompress"};
      decompress.insert(decompress.end(), dictionary.begin(), dictionary.end());
      // The codes go back in exactly as printed, line breaks included, so the lines must match as
      // well as the text within them.
      const ProgramRun text = Tarvex(decompress, codes.out);
      EXPECT_EQ(text.exitCode, 0) << text.err;
      EXPECT_EQ(text.out, script) << codes.out;
    }
  }
}

TEST(TarvexCli, AnswersHelpVersionAndUsageErrors) {
  const ProgramRun help = Tarvex({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_TRUE(
      help.out.starts_with("Usage: tarvex-cli compress [OPTION]... [TEXT]\n"
                           "  or:  tarvex-cli decompress [OPTION]... [CODES]\n"));
  // The leading line breaks tie an option to the start of its own help line, so a mention of it
  // within a sentence does not count.
  for (const std::string_view documented :
       {"\n  --shortest ", "greedy_bytes", "compress --shortest \"er in the \"", "\nExit status:\n",
        "\n  1  a refused text, code, line, ROM image or table file, a file that could not\n",
        "\n  table ", "\n  --table FILE ", "\n  --as-table ", "output that could not be written\n",
        "\n  --codes ", "\n  --threads N ", "\n  --thorough ", "\n  usage ",
        "ROM image (SMC form or headerless)\n",
        "\nA UTF-8 byte-order mark at the start of a script"}) {
    EXPECT_NE(help.out.find(documented), std::string::npos) << documented;
  }
  const ProgramRun version = Tarvex({"--version"});
  EXPECT_EQ(version.out, "tarvex-cli " TARVEX_VERSION_TEXT
                         "\nLicense GPL-3.0-or-later: GNU GPL version 3 or later "
                         "<https://gnu.org/licenses/gpl.html>.\nThis is free software: you are "
                         "free to change and redistribute it.\nThere is NO WARRANTY, to the "
                         "extent permitted by law.\n");
  const ProgramRun usage = Tarvex({"compress", "--bogus"});
  // Wrong usage has its own status, 2, so a script can tell it from a refused text, and it leaves
  // standard output empty.
  EXPECT_EQ(usage.exitCode, 2);
  EXPECT_EQ(usage.out, "");
  EXPECT_EQ(usage.err, "tarvex-cli: unknown option --bogus\nTry 'tarvex-cli --help'.\n");
}

#ifdef __linux__
// The message of a failed standard output, as the programs give it.
std::string OutputFailure(int errorNumber) {
  // The system's own wording for the error number is asked for, so the test does not depend on how
  // the platform phrases it.
  return "tarvex-cli: standard output: error " + std::to_string(errorNumber) + ": " +
         std::generic_category().message(errorNumber) + "\n";
}

// /dev/full takes no byte: every write to it fails as on a full disk.
TEST(TarvexCli, OutputThatCannotBeWrittenFailsEveryCommand) {
  const std::string full = OutputFailure(ENOSPC);
  // The outputs are short enough to wait in a buffer until the program ends, so a failure may show
  // up only at the final flush; a program that did not check there would exit with 0. In the "a&b"
  // case the refusal comes first and the output failure after it, and both are reported. The
  // inputs of several lines must still give a single output message.
  const struct {
    std::vector<std::string> arguments;
    std::string input;
    std::string err;
  } cases[] = {
      {{"compress", "Hello there"}, "", full},
      {{"compress", "--json"}, "Hello\nthere\n", full},
      {{"compress", "--shortest", "er in the "}, "", full},
      {{"compress", "a&b"},
       "",
       "tarvex-cli: Character \"&\" at position 2 has no game code.\n" + full},
      {{"decompress", "[95][a2][15 01]"}, "", full},
      {{"decompress"}, "[95]\n[a2]\n", full},
      {{"dictionary"}, "", full},
      {{"dictionary", "--json"}, "", full},
      {{"--help"}, "", full},
      {{"--version"}, "", full},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    // Only standard output is redirected; standard error is still captured, as the messages are
    // read from there.
    const ProgramRun run = testsupport::RunProgramIn({.output = "/dev/full", .environment = {}},
                                                     TARVEX_CLI_PATH, c.arguments, c.input);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, c.err);
  }
}

// fit's summary still goes to standard error, and the failed proposal is
// reported once, as every command's output is.
TEST(TarvexCli, AFitWhoseProposalCannotBeWrittenSaysSoOnce) {
  TemporaryFolder folder;
  const auto rom = SmcImageBuilder().WriteTo(folder / "game.smc");
  const ProgramRun run = testsupport::RunProgramIn(
      {.output = "/dev/full", .environment = {}}, TARVEX_CLI_PATH, {"fit", "--rom", rom.string()},
      "Would you like to save? Would you like to rest?\nWould you like to go?\n");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.err.starts_with("tarvex-cli: Fitted to 2 lines")) << run.err;
  const std::string full = OutputFailure(ENOSPC);
  // Without this check a shorter message would make the subtraction below wrap around to a huge
  // position, and substr would throw.
  ASSERT_GE(run.err.size(), full.size());
  EXPECT_EQ(run.err.substr(run.err.size() - full.size()), full) << run.err;
  // The first and the last place where the words are found are the same, so the failure is
  // reported once.
  EXPECT_EQ(run.err.find("standard output"), run.err.rfind("standard output")) << run.err;
}
#endif

#ifndef _WIN32
TEST(TarvexCli, ATemporaryFolderThatCannotBeUsedIsNamedAndTheLineIsNotPrinted) {
  TemporaryFolder folder;
  const auto missing = folder / "missing";
  const auto notAFolder = folder / "file";
  testsupport::WriteWholeFile(notAFolder, {'x'});
  // Long enough that its codes, and its unsettled run for the fewest bytes,
  // no longer fit in memory.
  std::string longLine;
  // 200000 words of 4 characters make a line of 800000.
  for (int word = 0; word < 200000; ++word) {
    longLine += " you";
  }
  const std::string input = "Hi\n" + longLine + "\nHi\n";
  // The two folders fail in different ways: one does not exist, and the other is a plain file
  // where a folder is needed. The error number in the message must tell them apart.
  const struct {
    std::filesystem::path folder;
    int errorNumber;
  } folders[] = {{missing, ENOENT}, {notAFolder, ENOTDIR}};
  for (const auto& f : folders) {
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"compress"},
                                                      {"compress", "--shortest"},
                                                      {"compress", "--json"}}) {
      SCOPED_TRACE(f.folder.string() + " " + arguments.back());
      // TMPDIR is set for the started program, so its temporary files are sought in the unusable
      // folder.
      const ProgramRun run = testsupport::RunProgramIn(
          {.output = std::nullopt, .environment = {{"TMPDIR", f.folder.string()}}}, TARVEX_CLI_PATH,
          arguments, input);
      EXPECT_EQ(run.exitCode, 1);
      // The first "Hi" was finished before the long line needed a file, so it stays printed.
      // Nothing of the long line appears, not even a blank line or an opened JSON object, and the
      // last "Hi" is never reached.
      EXPECT_EQ(run.out, arguments.back() == "--json"
                             ? "{\"text\": \"Hi\", \"codes\": \"[78][99]\", "
                               "\"bytes\": 2, \"ratio\": 0, \"saved\": 0}\n"
                             : "[78][99]\n");
      EXPECT_EQ(run.err, "tarvex-cli: the temporary folder " +
                             housewords::JsonString(f.folder.string()) + " cannot be used: error " +
                             std::to_string(f.errorNumber) + ": " +
                             std::generic_category().message(f.errorNumber) + "\n");
    }
  }
  // The program reports the missing folder and does not create it.
  EXPECT_FALSE(std::filesystem::exists(missing));
}
#endif

}  // namespace
