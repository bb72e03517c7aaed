// SPDX-License-Identifier: GPL-3.0-or-later
// The commands on CCScript modules, run end to end: where modules are found,
// where the rewritten ones go, and that nothing is written when anything is
// off.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "compressor/tests/support/ccscript_fixtures.h"
#include "gametext/tests/support/run_program.h"
#include "gametext/tests/support/smc_image_builder.h"
#include "gametext/tests/support/temporary_folder.h"
#include "housewords/file_words.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ProgramRun;
using testsupport::RunProgram;
using testsupport::SmcImageBuilder;
using testsupport::TemporaryFolder;

// Drives the program at TARVEX_CLI_PATH instead of calling RunTarvexCli, so the tests see what a
// user sees: the exit status and what was printed on the two output streams. Paths go in as
// separate arguments, with no shell quoting to care for.
ProgramRun Tarvex(const std::vector<std::string>& arguments) {
  return RunProgram(TARVEX_CLI_PATH, arguments, "");
}

// Makes the parent folders as needed and replaces a file that is already there. The stream is a
// temporary, closed at the end of its statement, so the bytes are on file before the path is
// returned and a program is started on it. Binary mode keeps line endings as given, which the
// byte-for-byte comparisons need.
fs::path WriteText(const fs::path& path, std::string_view text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

// Reads in binary mode, so a changed line ending shows up as a difference. A file that cannot be
// opened reads as empty text.
std::string ReadText(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Every file under `folder`, by its path there, with its bytes.
std::vector<std::pair<std::string, std::string>> FilesUnder(const fs::path& folder) {
  std::vector<std::pair<std::string, std::string>> files;
  // A folder that does not exist gives an empty list, where the iterator below would throw. Two
  // missing folders therefore compare equal, so a comparison proves something only if one side is
  // known to hold files.
  if (!fs::exists(folder)) {
    return files;
  }
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    // Folders themselves are not listed, so an empty one goes unnoticed here. Tests that must show
    // an output folder was never made ask fs::exists instead.
    if (entry.is_regular_file()) {
      files.emplace_back(entry.path().lexically_relative(folder).generic_string(),
                         ReadText(entry.path()));
    }
  }
  // Directory iteration has no set order. Sorting by path lets tests index the list and compare
  // two folders with a plain ==.
  std::sort(files.begin(), files.end());
  return files;
}

// A project as the game's editor keeps it: the modules at the top of
// ccscript/, where CoilSnake compiles them.
fs::path WriteProject(const fs::path& project) {
  // Marks the folder as a project: given its path, the program takes the modules from ccscript/.
  // The same file without a ccscript folder is refused, as a case further down shows.
  WriteText(project / "Project.snake", "name: test\n");
  WriteText(project / "ccscript" / "shop.ccs", testsupport::kCcsShop);
  WriteText(project / "ccscript" / "inn.ccs", testsupport::kCcsInn);
  WriteText(project / "ccscript" / "hello.ccs", testsupport::kCcsWindowsLines);
  return project;
}

// Compresses a project into one folder, decompresses that into another, and compares the result
// with the project's own modules. The second run gets a plain folder without Project.snake, so
// both ways of finding modules are used.
TEST(CcsCommands, CompressOfAProjectComesBackByteForByte) {
  TemporaryFolder folder;
  const fs::path project = WriteProject(folder / "project");
  const ProgramRun packed =
      Tarvex({"compress", "--ccs", "--out", (folder / "packed").string(), project.string()});
  ASSERT_EQ(packed.exitCode, 0) << packed.err;
  EXPECT_EQ(packed.out, "");
  const auto compressed = FilesUnder(folder / "packed");
  ASSERT_EQ(compressed.size(), 3u);
  // Names are relative to the --out folder and carry no ccscript/ part: project/ccscript/hello.ccs
  // becomes packed/hello.ccs.
  EXPECT_EQ(compressed[0].first, "hello.ccs");
  EXPECT_EQ(compressed[1].first, "inn.ccs");
  EXPECT_EQ(compressed[2].first, "shop.ccs");
  // Without these checks a compress that merely copied its input would pass the round trip. The
  // text must differ and hold at least one code written as [15 ..].
  EXPECT_NE(compressed[0].second, testsupport::kCcsWindowsLines);
  EXPECT_NE(compressed[0].second.find("[15 "), std::string::npos) << compressed[0].second;
  // These three bytes are the UTF-8 byte order mark. It must stay at the very front of the module
  // and not be moved or dropped by the rewriting.
  EXPECT_EQ(compressed[0].second.substr(0, 3), "\xEF\xBB\xBF");

  const ProgramRun unpacked =
      Tarvex({"decompress", "--ccs", "--out", (folder / "unpacked").string(),
              (folder / "packed").string()});
  ASSERT_EQ(unpacked.exitCode, 0) << unpacked.err;
  EXPECT_EQ(FilesUnder(folder / "unpacked"), FilesUnder(project / "ccscript"));
}

// With neither --out nor --in-place, the one module's result is printed; with --in-place, the
// files themselves are rewritten. The test ties the two together by demanding the same bytes from
// both, then decompresses in place to get the originals back.
TEST(CcsCommands, OneModuleGoesToStandardOutputAndInPlaceReplacesThemAll) {
  TemporaryFolder folder;
  const fs::path hello = WriteText(folder / "m" / "hello.ccs", testsupport::kCcsWindowsLines);
  const fs::path shop = WriteText(folder / "m" / "shop.ccs", testsupport::kCcsShop);
  const ProgramRun alone = Tarvex({"compress", "--ccs", hello.string()});
  ASSERT_EQ(alone.exitCode, 0) << alone.err;

  const ProgramRun replaced = Tarvex({"compress", "--ccs", "--in-place", (folder / "m").string()});
  ASSERT_EQ(replaced.exitCode, 0) << replaced.err;
  // Holds only if the printing run left hello.ccs as it was and if compressing it together with
  // shop.ccs gives the same result as compressing it alone.
  EXPECT_EQ(ReadText(hello), alone.out);
  EXPECT_EQ(FilesUnder(folder / "m").size(), 2u) << "nothing is left beside the modules";

  // Here the modules are named one by one, where the run before took their folder: --in-place
  // accepts both.
  const ProgramRun back =
      Tarvex({"decompress", "--ccs", "--in-place", hello.string(), shop.string()});
  ASSERT_EQ(back.exitCode, 0) << back.err;
  EXPECT_EQ(ReadText(hello), testsupport::kCcsWindowsLines);
  EXPECT_EQ(ReadText(shop), testsupport::kCcsShop);
}

#ifdef __linux__
// Exit status 1 never hides a write: the commands that write modules print
// nothing on standard output (what compress wrote is said on standard
// error), so a standard output that takes no byte (/dev/full) cannot fail
// them, and the one that prints its module writes no file.
TEST(CcsCommands, AFailingStandardOutputNeverHidesAWrittenModule) {
  TemporaryFolder folder;
  const fs::path project = WriteProject(folder / "project");
  // The reference for the runs below, made while standard output works, so that a full one can be
  // shown to change nothing in the files.
  const ProgramRun expected =
      Tarvex({"compress", "--ccs", "--out", (folder / "expected").string(), project.string()});
  ASSERT_EQ(expected.exitCode, 0) << expected.err;
  // Replaces standard output alone. Standard error is still captured, and the checks on messages
  // rely on that.
  const auto toFull = [](const std::vector<std::string>& arguments) {
    return testsupport::RunProgramIn({.output = "/dev/full", .environment = {}}, TARVEX_CLI_PATH,
                                     arguments);
  };

  // Writing to /dev/full fails for lack of space, so success here also shows that no output was
  // attempted there.
  const ProgramRun out =
      toFull({"compress", "--ccs", "--out", (folder / "packed").string(), project.string()});
  EXPECT_EQ(out.exitCode, 0);
  EXPECT_TRUE(out.err.starts_with("tarvex-cli: Compressed 3 modules into ")) << out.err;
  EXPECT_EQ(FilesUnder(folder / "packed"), FilesUnder(folder / "expected"));

  const ProgramRun back = toFull({"decompress", "--ccs", "--out", (folder / "unpacked").string(),
                                  (folder / "packed").string()});
  EXPECT_EQ(back.exitCode, 0);
  // Unlike compress, decompress has no closing message, so a good run is silent on both streams.
  EXPECT_EQ(back.err, "");
  EXPECT_EQ(FilesUnder(folder / "unpacked"), FilesUnder(project / "ccscript"));

  // This has to come after the comparison above, which needs the project's modules uncompressed.
  // From here on ccscript/ holds compressed text.
  const ProgramRun inPlace = toFull({"compress", "--ccs", "--in-place", project.string()});
  EXPECT_EQ(inPlace.exitCode, 0);
  EXPECT_TRUE(inPlace.err.starts_with("tarvex-cli: Compressed 3 modules in place: "))
      << inPlace.err;
  EXPECT_EQ(FilesUnder(project / "ccscript"), FilesUnder(folder / "expected"));

  // A fresh module, since those of the project have just been rewritten. It has a folder of its
  // own, so the count below would reveal a stray file.
  const fs::path alone = WriteText(folder / "alone" / "shop.ccs", testsupport::kCcsShop);
  const ProgramRun printed = toFull({"compress", "--ccs", alone.string()});
  EXPECT_EQ(printed.exitCode, 1);
  EXPECT_TRUE(printed.err.starts_with("tarvex-cli: standard output: error ")) << printed.err;
  EXPECT_EQ(ReadText(alone), testsupport::kCcsShop);
  EXPECT_EQ(FilesUnder(folder / "alone").size(), 1u);
}
#endif

// The sound module a.ccs sorts before the faulty b.ccs. If modules were written as soon as they
// were converted, a.ccs would already be out when the fault is met; the checks therefore require
// that all are converted before the first write.
TEST(CcsCommands, AModuleWithAFaultIsNamedAndNothingIsWrittenForAny) {
  TemporaryFolder folder;
  WriteText(folder / "m" / "a.ccs", testsupport::kCcsShop);
  WriteText(folder / "m" / "b.ccs", "l:\n  \"@Fine.\" next\n  \"@Not closed\n");
  for (const std::string command : {"compress", "decompress"}) {
    const ProgramRun run =
        Tarvex({command, "--ccs", "--out", (folder / "out").string(), (folder / "m").string()});
    EXPECT_EQ(run.exitCode, 1) << command;
    // rfind with position 0 can match only at the start, so this tests a prefix: the message must
    // begin with the module's path and line, while its wording stays free.
    EXPECT_EQ(run.err.rfind("tarvex-cli: " + (folder / "m" / "b.ccs").string() + ":3: ", 0), 0u)
        << run.err;
    EXPECT_FALSE(fs::exists(folder / "out")) << command;
    const ProgramRun inPlace = Tarvex({command, "--ccs", "--in-place", (folder / "m").string()});
    EXPECT_EQ(inPlace.exitCode, 1) << command;
    EXPECT_EQ(ReadText(folder / "m" / "a.ccs"), testsupport::kCcsShop) << command;
    EXPECT_EQ(FilesUnder(folder / "m").size(), 2u) << command;
  }
}

// Whoever runs it, root included: the bits, not access(2), say whether a
// module may change.
TEST(CcsCommands, InPlaceRefusesEveryReadOnlyModuleByNameAndReplacesNone) {
  TemporaryFolder folder;
  // This one stays writable. It must be left alone all the same, because one refusal stops the
  // whole run.
  const fs::path a = WriteText(folder / "m" / "a.ccs", testsupport::kCcsShop);
  const fs::path b = WriteText(folder / "m" / "b.ccs", testsupport::kCcsInn);
  const fs::path c = WriteText(folder / "m" / "c.ccs", testsupport::kCcsWindowsLines);
  for (const fs::path& readOnly : {b, c}) {
    // All three write bits go, not just the owner's, so no class of user is left with leave to
    // write.
    fs::permissions(readOnly,
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
  }
  const ProgramRun run = Tarvex({"compress", "--ccs", "--in-place", (folder / "m").string()});
  // The write bit is restored before the checks, as some platforms, Windows among them, will not
  // delete a read-only file.
  for (const fs::path& readOnly : {b, c}) {
    fs::permissions(readOnly, fs::perms::owner_write, fs::perm_options::add);
  }
  EXPECT_EQ(run.exitCode, 1);
  const std::string refusal = ": the file is read-only, so it is not replaced\n";
  // The whole of standard error is compared: both refusals in path order, then a single closing
  // line, with no word about a.ccs.
  EXPECT_EQ(run.err, "tarvex-cli: " + housewords::FileNameWords(b) + refusal +
                         "tarvex-cli: " + housewords::FileNameWords(c) + refusal +
                         "tarvex-cli: Nothing was replaced or written.\n");
  EXPECT_EQ(FilesUnder(folder / "m"), (std::vector<std::pair<std::string, std::string>>{
                                          {"a.ccs", std::string(testsupport::kCcsShop)},
                                          {"b.ccs", std::string(testsupport::kCcsInn)},
                                          {"c.ccs", std::string(testsupport::kCcsWindowsLines)}}));
}

TEST(CcsCommands, ACodeTheTableCannotGiveBackIsNamedAndNothingIsWritten) {
  TemporaryFolder folder;
  const std::string table = WriteText(folder / "t.tbl", "1502=ing\n").string();
  WriteText(folder / "m" / "a.ccs", "\"@Sing[15 02]\" next\n\"@the [15 0A]\" end\n");
  WriteText(folder / "m" / "b.ccs", testsupport::kCcsShop);
  const ProgramRun run = Tarvex({"decompress", "--ccs", "--table", table, "--out",
                                 (folder / "out").string(), (folder / "m").string()});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err.rfind("tarvex-cli: " + (folder / "m" / "a.ccs").string() + ":2: ", 0), 0u)
      << run.err;
  EXPECT_FALSE(fs::exists(folder / "out"));
}

TEST(CcsCommands, PathsThatClashAreRefusedBeforeAnythingIsWritten) {
  TemporaryFolder folder;
  const std::string m = (folder / "m").string();
  const std::string a = WriteText(folder / "m" / "a.ccs", testsupport::kCcsShop).string();
  const std::string otherA = WriteText(folder / "n" / "a.ccs", testsupport::kCcsInn).string();
  const std::string text = WriteText(folder / "notes.txt", "x").string();
  const std::string out = (folder / "out").string();
  WriteText(folder / "p" / "Project.snake", "");
  const std::string kOwnFolder =
      " is where the modules are, or lies within it: give --out another folder for the "
      "compressed modules.\n";
  // Exit status 1 is for runs whose output would land on or among modules, or twice on one file;
  // the other cases, which are wrong as command lines, give 2. The text in `said` is a part of the
  // message, so paths around it need not be spelled out.
  const struct {
    std::vector<std::string> words;
    int exitCode;
    std::string said;
  } cases[] = {
      {{"compress", "--ccs", "--out", out, a, a}, 2, " is given twice."},
      {{"compress", "--ccs", "--out", out, m, a}, 2, " is reached twice"},
      {{"usage", "--ccs", a, m}, 2, " is reached twice"},
      {{"compress", "--ccs", "--out", out, text}, 2, " is not a CCScript module"},
      {{"usage", "--ccs", (folder / "p").string()}, 2, " holds Project.snake but no ccscript"},
      {{"compress", "--ccs", "--out", out, a, otherA}, 1, "Two modules would both be written"},
      {{"decompress", "--ccs", "--out", m, a}, 1, "which is one of the modules read"},
      // Compressed modules beside or among those they were made from would
      // be compiled twice by a project.
      {{"compress", "--ccs", "--out", m, a}, 1, kOwnFolder},
      {{"compress", "--ccs", "--out", (folder / "m" / "sub").string(), m}, 1, kOwnFolder},
      {{"compress", "--ccs", "--out", (folder / "m" / "new" / "").string(), a}, 1, kOwnFolder},
      {{"decompress", "--ccs", m, (folder / "n").string()}, 2, "cannot all go to standard output"},
      {{"compress", "--ccs", "--json", a}, 2, "--json does not go with it"},
      {{"compress", "--ccs"}, 2, "needs modules"},
      {{"compress", "--out", out, "text"}, 2, "go with --ccs"},
      {{"usage", "--ccs", "--in-place", a}, 2, "go with compress --ccs or decompress --ccs"},
      {{"compress", "--ccs", "--in-place", "--out", out, a}, 2, "do not go together"},
      {{"table", "--ccs"}, 2, "--ccs goes with"},
  };
  // The cases share one set of files, so the checks after each run also guarantee the next its
  // starting point: no out folder, one file under m, and a.ccs unchanged.
  for (const auto& c : cases) {
    const ProgramRun run = Tarvex(c.words);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.words.back() << ": " << run.err;
    EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(fs::exists(out)) << run.err;
    EXPECT_EQ(FilesUnder(folder / "m").size(), 1u) << run.err;
    EXPECT_EQ(ReadText(a), testsupport::kCcsShop);
  }
}

// Every command on modules says where it looked when it found none.
TEST(CcsCommands, PathsThatLeadToNoModuleAreNamed) {
  TemporaryFolder folder;
  fs::create_directories(folder / "empty");
  // A folder holding other files counts as having no module. That differs from naming such a file
  // directly, which is refused as a usage error with status 2.
  WriteText(folder / "other" / "notes.txt", "not a module");
  const std::string empty = housewords::FileNameWords(folder / "empty");
  const std::string other = housewords::FileNameWords(folder / "other");
  // Both folders appear in one message, in the order they were given.
  const std::string refusal =
      "tarvex-cli: No CCScript module (.ccs file) was found in " + empty + ", " + other + ".\n";
  const std::vector<std::vector<std::string>> commands = {
      {"usage", "--ccs"},
      {"compress", "--ccs", "--out", (folder / "out").string()},
      {"decompress", "--ccs", "--in-place"},
  };
  // Taken by value, since the two folders are appended to the words.
  for (std::vector<std::string> words : commands) {
    SCOPED_TRACE(words.front());
    words.push_back((folder / "empty").string());
    words.push_back((folder / "other").string());
    const ProgramRun run = Tarvex(words);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, refusal);
  }
  EXPECT_FALSE(fs::exists(folder / "out"));
}

// The same code is spelled two ways, [15 0A] and [150a], and must be counted as one code used
// twice. Codes are not characters: @zq and zq make 5. The three codes of two bytes make 6 code
// bytes.
TEST(CcsCommands, UsageCountsModulesStringsAndTheCodesAlreadyWritten) {
  TemporaryFolder folder;
  const std::string module =
      WriteText(folder / "a.ccs", "\"@zq[15 0A]zq[150a]\" next\n\"[16 20]\" end\n").string();
  const ProgramRun run = Tarvex({"usage", "--ccs", module});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("[15 0A]\t2\t"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("[16 20]\t1\t"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("1 modules, 2 text strings, 5 characters, "), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find(" 6 code bytes, "), std::string::npos) << run.out;

  const ProgramRun json = Tarvex({"usage", "--ccs", "--json", module});
  ASSERT_EQ(json.exitCode, 0) << json.err;
  // The JSON form must give the same counts as the text form above.
  EXPECT_NE(json.out.find("\"modules\": 1, \"text_strings\": 2, \"characters\": 5"),
            std::string::npos)
      << json.out;
}

// Of the builder's image, entries 10 to 767 are the 758 free ones.
TEST(CcsCommands, FitKeepsTheEntriesTheModulesCodesName) {
  // Modules that already contain codes depend on the table entries behind them, so fit may not
  // give those entries new text. [15 0A] and [16 20] name two of the 758 free entries, which
  // leaves 756 to change.
  TemporaryFolder folder;
  const auto rom = SmcImageBuilder().WriteTo(folder / "game.smc");
  // The repeated words give the fitting something to gain, while the two codes stand in the same
  // strings and must be recognised there.
  WriteText(folder / "m" / "a.ccs",
            "\"@the other then there [15 0A] the other\" next\n\"[16 20]them\" end\n");
  const ProgramRun run = Tarvex({"fit", "--rom", rom.string(), "--ccs", (folder / "m").string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.err.find("Fitted to 1 modules, 2 text strings ("), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(" of 756 free entries change."), std::string::npos) << run.err;
  // Neither code may appear in the printed result, or the modules' present codes would come to
  // stand for other words.
  EXPECT_EQ(run.out.find("[15 0A]"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("[16 20]"), std::string::npos) << run.out;
}

}  // namespace
