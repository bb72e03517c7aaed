// SPDX-License-Identifier: GPL-3.0-or-later
// The line naming a module's dictionary, run end to end: compress writes it,
// decompress takes it away, and every command that reads modules reads them
// through it or refuses them, writing nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "compressor/tests/support/ccscript_fixtures.h"
#include "gametext/dictionary_fingerprint.h"
#include "gametext/tests/support/memory_byte_file.h"
#include "gametext/tests/support/run_program.h"
#include "gametext/tests/support/smc_image_builder.h"
#include "gametext/tests/support/temporary_folder.h"
#include "housewords/file_words.h"
#include "scriptjobs/dictionary_module.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ProgramRun;
using testsupport::RunProgram;
using testsupport::SmcImageBuilder;
using testsupport::TemporaryFolder;

// Runs the built program as a process of its own, so a test sees the exit code and both output
// streams as a shell would.
ProgramRun Tarvex(const std::vector<std::string>& arguments) {
  return RunProgram(TARVEX_CLI_PATH, arguments, "");
}

// Makes the parent folders first, so a test can name a file several folders deep in an empty
// temporary folder without preparing it.
fs::path WriteText(const fs::path& path, std::string_view text) {
  fs::create_directories(path.parent_path());
  // Binary mode keeps CR LF pairs and a byte order mark as given, which the byte-for-byte
  // comparisons rest on. The stream is a temporary that closes at the end of this statement, so
  // the file is complete before its path is handed to a program.
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

// Reads in binary, the counterpart of WriteText. A file that cannot be opened gives an empty
// string and no failure of its own, so a comparison with the expected text is what reveals a
// missing file.
std::string ReadText(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Entries the fixtures' text uses, so that compressing writes codes.
SmcImageBuilder Base() {
  // Entry 3 is written as the code [15 03], the one the tests look for to know that a module was
  // really compressed.
  return SmcImageBuilder().EntryText(3, " the").EntryText(4, "ou ").EntryText(5, "ing");
}

// The same lengths, one entry's text changed: another dictionary the same
// modules could be read through.
SmcImageBuilder Other() {
  // " thf" takes four characters as " the" does, so only the text of entry 3 tells the two images
  // apart, and the fingerprint has to catch that.
  return Base().EntryText(3, " thf");
}

// Works out the fingerprint from the image in memory, through the gametext functions, so the
// expected text does not come from the output under test.
std::string FingerprintOf(const SmcImageBuilder& image) {
  testsupport::MemoryByteFile file(image.Build());
  return gametext::FingerprintText(gametext::FingerprintOf(gametext::ReadDictionaryBytes(file)));
}

// Takes one module with Windows line ends and one with plain ones through compress, then sends the
// first back through decompress and through compress again. Each later step reads what an earlier
// one printed, hence the ASSERTs on the exit codes.
TEST(CcsDictionaryLine, CompressNamesTheDictionaryAndDecompressTakesTheLineAway) {
  TemporaryFolder folder;
  const std::string base = Base().WriteTo(folder / "base.smc").string();
  const std::string fingerprint = FingerprintOf(Base());
  const fs::path hello = WriteText(folder / "m" / "hello.ccs", testsupport::kCcsWindowsLines);
  const fs::path shop = WriteText(folder / "m" / "shop.ccs", testsupport::kCcsShop);

  // Without --out or --in-place the module goes to standard output, so the test can compare its
  // bytes directly.
  const ProgramRun fewest =
      Tarvex({"compress", "--ccs", "--shortest", "--rom", base, hello.string()});
  ASSERT_EQ(fewest.exitCode, 0) << fewest.err;
  // The line goes after the byte order mark and before the module's own first line, and ends in CR
  // LF as the module's lines do. A mark left behind the new line would no longer open the file.
  EXPECT_TRUE(
      fewest.out.starts_with("\xEF\xBB\xBF// Compressed by tarvex-cli, fewest bytes, "
                             "dictionary " +
                             fingerprint + "\r\n// a note\r\n"))
      << fewest.out;
  const ProgramRun greedy = Tarvex({"compress", "--ccs", "--rom", base, shop.string()});
  ASSERT_EQ(greedy.exitCode, 0) << greedy.err;
  // This module has plain line feeds and no byte order mark, so the line is its very first text
  // and ends in a line feed.
  EXPECT_TRUE(greedy.out.starts_with("// Compressed by tarvex-cli, greedy, dictionary " +
                                     fingerprint + "\n// the shop\n"))
      << greedy.out;
  // The first line alone would not prove that anything was compressed; the code for entry 3 does.
  EXPECT_NE(greedy.out.find("[15 03]"), std::string::npos) << greedy.out;
  // With no --rom the program falls back on its built-in dictionary, which the line names in words
  // instead of by a fingerprint.
  const ProgramRun builtIn = Tarvex({"compress", "--ccs", shop.string()});
  EXPECT_TRUE(
      builtIn.out.starts_with("// Compressed by tarvex-cli, greedy, the built-in "
                              "dictionary\n"))
      << builtIn.out;

  // Given back byte for byte; compressed again, the same bytes, its codes
  // read as the text they stand for and its line replaced, not doubled.
  const fs::path packed = WriteText(folder / "packed" / "hello.ccs", fewest.out);
  const ProgramRun back = Tarvex({"decompress", "--ccs", "--rom", base, packed.string()});
  ASSERT_EQ(back.exitCode, 0) << back.err;
  EXPECT_EQ(back.out, testsupport::kCcsWindowsLines);
  // Input that already holds codes and the line must give the output it came from. Codes taken as
  // fixed text, or a second line put on top, would show as a difference here.
  const ProgramRun again =
      Tarvex({"compress", "--ccs", "--shortest", "--rom", base, packed.string()});
  ASSERT_EQ(again.exitCode, 0) << again.err;
  EXPECT_EQ(again.out, fewest.out);
  // Here the packed module was made with --shortest and is compressed again greedily. The results
  // can only agree if its codes are first turned back into text, because the greedy encoder must
  // choose over the same characters in both runs.
  const ProgramRun greedyAgain = Tarvex({"compress", "--ccs", "--rom", base, packed.string()});
  const ProgramRun greedyOfOriginal = Tarvex({"compress", "--ccs", "--rom", base, hello.string()});
  EXPECT_EQ(greedyAgain.out, greedyOfOriginal.out);

  // usage and fit count what the compressed module stands for, as of the
  // original: no code in it is taken for a use already made.
  for (const char* command : {"usage", "fit"}) {
    SCOPED_TRACE(command);
    const ProgramRun ofPacked = Tarvex({command, "--ccs", "--rom", base, packed.string()});
    const ProgramRun ofOriginal = Tarvex({command, "--ccs", "--rom", base, hello.string()});
    ASSERT_EQ(ofPacked.exitCode, 0) << ofPacked.err;
    EXPECT_EQ(ofPacked.out, ofOriginal.out);
  }
}

// Read through another dictionary than its own, a module's codes would stand
// for other entries' text: every reader refuses it, naming both and the
// module, and writes nothing, --force or not.
TEST(CcsDictionaryLine, AModuleNamingAnotherDictionaryIsRefusedByEveryReader) {
  // Compresses one module with the base image's dictionary, then gives it to each command with
  // each of four other dictionary choices. The module and the output folder are shared by all the
  // runs, so a run that wrote something would be noticed.
  TemporaryFolder folder;
  const std::string base = Base().WriteTo(folder / "base.smc").string();
  const std::string other = Other().WriteTo(folder / "other.smc").string();
  // The table command prints the base image's entries; saved to a file, they serve as the --table
  // argument below.
  const ProgramRun table = Tarvex({"table", "--rom", base});
  ASSERT_EQ(table.exitCode, 0) << table.err;
  const std::string tableFile = WriteText(folder / "base.tbl", table.out).string();
  // The uncompressed text lies in the folder "in" and the packed module in "m", so the module
  // under test is a separate file holding just what compress printed.
  const fs::path module = WriteText(
      folder / "m" / "hello.ccs",
      Tarvex({"compress", "--ccs", "--rom", base,
              WriteText(folder / "in" / "hello.ccs", testsupport::kCcsWindowsLines).string()})
          .out);
  // Keeps the bytes as they are before any command runs; each run is later compared with them to
  // show that the module was left alone.
  const std::string written = ReadText(module);
  // Makes sure the module holds a code, so that reading it through the wrong dictionary would
  // really change its text.
  ASSERT_TRUE(written.find("[15 03]") != std::string::npos) << written;
  const std::string compressedWith = "dictionary " + FingerprintOf(Base());

  // Pairs the options that choose a dictionary with the words the refusal must use for it. The
  // table file comes from the base image itself and is refused all the same, since the module
  // names a fingerprint and the message knows the table only as a table file. The empty list
  // stands for giving no option.
  const struct {
    std::vector<std::string> dictionary;
    std::string inUse;
  } dictionaries[] = {
      {{"--rom", other}, "dictionary " + FingerprintOf(Other())},
      {{"--rom", other, "--force"}, "dictionary " + FingerprintOf(Other())},
      {{"--table", tableFile}, "a table file's dictionary"},
      {{}, "the built-in dictionary"},
  };
  const std::vector<std::vector<std::string>> commands = {
      {"decompress", "--ccs", "--in-place"},
      {"decompress", "--ccs", "--out", (folder / "out").string()},
      {"decompress", "--ccs"},
      {"compress", "--ccs", "--in-place"},
      {"compress", "--ccs", "--out", (folder / "out").string()},
      {"usage", "--ccs"},
      {"fit", "--ccs"},
  };
  // Four dictionaries times seven commands make 28 pairs; fit is left out for two of them, so 26
  // runs remain.
  for (const auto& dictionary : dictionaries) {
    for (const auto& command : commands) {
      // This test has to come before the next one, which reads the first element of the list and
      // would be out of range on the empty list.
      if (command[0] == "fit" && dictionary.dictionary.size() < 2U) {
        continue;  // fit takes an image's dictionary only
      }
      if (command[0] == "fit" && dictionary.dictionary[0] == "--table") {
        continue;
      }
      // The command's own options come first, then the dictionary's, then the module's path as the
      // last argument.
      std::vector<std::string> arguments = command;
      arguments.insert(arguments.end(), dictionary.dictionary.begin(), dictionary.dictionary.end());
      arguments.push_back(module.string());
      SCOPED_TRACE(testing::PrintToString(arguments));
      const ProgramRun run = Tarvex(arguments);
      EXPECT_EQ(run.exitCode, 1);
      EXPECT_EQ(run.out, "");
      // The ":1" points at the line that names the dictionary. The message must hold both
      // dictionaries, the module's own first and the one in use second.
      EXPECT_NE(
          run.err.find(module.string() + ":1: The module was compressed with " + compressedWith +
                       ", but the dictionary in use is " + dictionary.inUse + ";"),
          std::string::npos)
          << run.err;
      EXPECT_EQ(ReadText(module), written);
      // Not even the empty output folder may appear, so the refusal has to come before the program
      // creates it.
      EXPECT_FALSE(fs::exists(folder / "out"));
    }
  }
}

// A first line that begins as the line but does not read as one leaves the
// module's dictionary unknown: refused, as its first line, by every reader.
TEST(CcsDictionaryLine, AForgedOrBrokenLineIsRefusedAsTheModulesFirstLine) {
  // Gives each malformed first line to four commands and expects the same refusal from each, with
  // the file unchanged.
  TemporaryFolder folder;
  const std::string base = Base().WriteTo(folder / "base.smc").string();
  // The first text has 12345 in the place of a fingerprint. The second stops after the program's
  // name, behind a byte order mark and with CR LF. The third says "by hand" where an accepted line
  // says "fewest bytes" or "greedy", so naming a known dictionary does not save it.
  const char* const broken[] = {
      "// Compressed by tarvex-cli, fewest bytes, dictionary 12345\n\"@Hi [15 03]\" end\n",
      "\xEF\xBB\xBF// Compressed by tarvex-cli\r\n\"@Hi\" end\r\n",
      "// Compressed by tarvex-cli, by hand, the built-in dictionary\n",
  };
  for (const char* text : broken) {
    SCOPED_TRACE(text);
    const fs::path module = WriteText(folder / "m" / "a.ccs", text);
    // The first three run on the built-in dictionary and still refuse the third text, which names
    // that one: the form of the line decides before the dictionary is compared. Only fit is given
    // an image, as it takes no other dictionary.
    for (const auto& command :
         std::vector<std::vector<std::string>>{{"compress", "--ccs", "--in-place"},
                                               {"decompress", "--ccs", "--in-place"},
                                               {"usage", "--ccs"},
                                               {"fit", "--ccs", "--rom", base}}) {
      std::vector<std::string> arguments = command;
      arguments.push_back(module.string());
      const ProgramRun run = Tarvex(arguments);
      EXPECT_EQ(run.exitCode, 1) << command[0];
      EXPECT_NE(run.err.find(module.string() + ":1: The first line begins as the line naming "),
                std::string::npos)
          << run.err;
      EXPECT_EQ(ReadText(module), text);
    }
  }
}

// Modules compressed with a dictionary a dictionary module installs, as a
// packed project holds them: decompress reads them through it without being
// told, refuses another, and leaves the dictionary module out.
TEST(CcsDictionaryLine, DecompressTakesTheDictionaryFromADictionaryModule) {
  // Builds a packed folder whose modules use the fitted dictionary and adds the module that
  // installs it, then unpacks the folder with five choices of dictionary.
  TemporaryFolder folder;
  const SmcImageBuilder fitted = Base().EntryText(6, " fin");
  const std::string base = Base().WriteTo(folder / "base.smc").string();
  const std::string fit = fitted.WriteTo(folder / "fit.smc").string();
  WriteText(folder / "m" / "hello.ccs", testsupport::kCcsWindowsLines);
  WriteText(folder / "m" / "shop.ccs", testsupport::kCcsShop);
  const fs::path packed = folder / "packed";
  ASSERT_EQ(
      Tarvex({"compress", "--ccs", "--rom", fit, "--out", packed.string(), (folder / "m").string()})
          .exitCode,
      0);
  // Entry 6 is the one that sets the fitted image apart from the base image, so finding its code
  // shows that the wrong dictionary would give the wrong text.
  ASSERT_NE(ReadText(packed / "hello.ccs").find("[15 06]"), std::string::npos);
  testsupport::MemoryByteFile fittedFile(fitted.Build());
  const gametext::DictionaryBytes installed = gametext::ReadDictionaryBytes(fittedFile);
  // Written only after the folder was compressed, so the dictionary module is not itself among the
  // modules that compress read.
  const fs::path dictionaryModule = WriteText(
      packed / "dictionary.ccs",
      scriptjobs::DictionaryModuleText(
          installed,
          {"tarvex-cli", "base.smc", gametext::FingerprintOf(installed), std::string("fit.txt")}));
  const std::string fitTable =
      WriteText(folder / "fit.tbl", Tarvex({"table", "--rom", fit}).out).string();
  const std::string baseTable =
      WriteText(folder / "base.tbl", Tarvex({"table", "--rom", base}).out).string();

  // A dictionary given on the command line is accepted when it is the installed one and refused
  // otherwise. With the dictionary module at hand this holds for a table file too, which on its
  // own could not be matched to a fingerprint.
  const struct {
    std::vector<std::string> dictionary;
    bool read;
  } cases[] = {
      {{}, true},
      {{"--rom", fit}, true},
      {{"--table", fitTable}, true},
      {{"--rom", base}, false},
      {{"--table", baseTable}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.dictionary));
    const fs::path out = folder / "unpacked";
    // Clears what the case before unpacked; otherwise its folder would still be there when a
    // refused case checks that none was made.
    fs::remove_all(out);
    std::vector<std::string> arguments{"decompress", "--ccs", "--out", out.string()};
    arguments.insert(arguments.end(), c.dictionary.begin(), c.dictionary.end());
    arguments.push_back(packed.string());
    const ProgramRun run = Tarvex(arguments);
    if (c.read) {
      ASSERT_EQ(run.exitCode, 0) << run.err;
      EXPECT_EQ(ReadText(out / "hello.ccs"), testsupport::kCcsWindowsLines);
      EXPECT_EQ(ReadText(out / "shop.ccs"), testsupport::kCcsShop);
      EXPECT_FALSE(fs::exists(out / "dictionary.ccs"));
      // Compares the whole of standard error, so the note about the module left out must be the
      // only message of a successful run.
      EXPECT_EQ(run.err, "tarvex-cli: Left out " + housewords::FileNameWords(dictionaryModule) +
                             ", the dictionary module: compiled with the decompressed modules, "
                             "it would install a dictionary their text no longer needs.\n");
    } else {
      EXPECT_EQ(run.exitCode, 1);
      // The refusal names the dictionary module and the fingerprint it installs, which tells the
      // user where the expected dictionary comes from.
      EXPECT_NE(run.err.find(housewords::FileNameWords(dictionaryModule) + " installs dictionary " +
                             FingerprintOf(fitted) + ", but the dictionary given is "),
                std::string::npos)
          << run.err;
      EXPECT_FALSE(fs::exists(out));
    }
  }
}

// compress --out and --in-place say on standard error what they wrote.
TEST(CcsDictionaryLine, CompressSaysWhatItWroteAndWhere) {
  // Compresses two modules into a folder, then one of them in place, and checks the counts and
  // sizes reported for each run.
  TemporaryFolder folder;
  const std::string base = Base().WriteTo(folder / "base.smc").string();
  WriteText(folder / "m" / "hello.ccs", testsupport::kCcsWindowsLines);
  WriteText(folder / "m" / "shop.ccs", testsupport::kCcsShop);
  const ProgramRun out = Tarvex({"compress", "--ccs", "--rom", base, "--out",
                                 (folder / "packed").string(), (folder / "m").string()});
  ASSERT_EQ(out.exitCode, 0) << out.err;
  EXPECT_EQ(out.out, "");
  // From 140 bytes to 131 saves 9, and 9 / 140 is 6.4 %. The count is plural and the folder is
  // named, while standard output stays empty because the modules went to files.
  EXPECT_EQ(out.err, "tarvex-cli: Compressed 2 modules into " +
                         housewords::FileNameWords(folder / "packed") +
                         ": their text takes 131 bytes, 140 before (6.4 % less).\n");
  // The run with --out wrote to another folder, so shop.ccs still holds its uncompressed text here
  // and the figures start from that.
  const ProgramRun inPlace = Tarvex(
      {"compress", "--ccs", "--rom", base, "--in-place", (folder / "m" / "shop.ccs").string()});
  ASSERT_EQ(inPlace.exitCode, 0) << inPlace.err;
  // From 67 bytes to 63 saves 4, and 4 / 67 rounds to 6.0 %, printed with its zero. One module is
  // counted in the singular.
  EXPECT_EQ(inPlace.err,
            "tarvex-cli: Compressed 1 module in place: their text takes 63 bytes, 67 before (6.0 % "
            "less).\n");
}

}  // namespace
