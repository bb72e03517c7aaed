// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptjobs/ccs_module_jobs.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "compressor/tests/support/ccscript_fixtures.h"
#include "gametext/code_notation.h"
#include "gametext/tests/support/temporary_folder.h"
#include "housewords/file_words.h"
#include "scriptjobs/ccs_module_files.h"
#include "scriptjobs/module_save.h"
#include "scriptjobs/new_files_beside.h"
#include "scriptjobs/script_source.h"

namespace scriptjobs {
namespace {

namespace fs = std::filesystem;
using testsupport::ReadTextFile;
using testsupport::TemporaryFolder;
using testsupport::WriteTextFile;

// A project gives the modules CoilSnake compiles, the .ccs files at the top
// of its ccscript folder in any letter case; any other folder is walked whole.
TEST(CcsModuleFiles, FoldersGiveTheirModulesInNameOrderWithTheirPathsThere) {
  // Each file stands for one rule. In the project p, z.ccs lies a folder too deep, notes.txt has
  // the wrong extension and elsewhere.ccs is outside ccscript, so all three are passed over. The
  // folder y has no Project.snake, so its deep.ccs counts.
  TemporaryFolder folder;
  WriteTextFile(folder / "p" / "Project.snake", "");
  WriteTextFile(folder / "p" / "ccscript" / "b.ccs", "");
  WriteTextFile(folder / "p" / "ccscript" / "C.CCS", "");
  WriteTextFile(folder / "p" / "ccscript" / "a" / "z.ccs", "");
  WriteTextFile(folder / "p" / "ccscript" / "notes.txt", "");
  WriteTextFile(folder / "p" / "elsewhere.ccs", "");
  const fs::path alone = WriteTextFile(folder / "x" / "alone.ccs", "");
  WriteTextFile(folder / "y" / "a" / "deep.ccs", "");
  // The modules come in the order of the paths given, and name order holds only within one folder:
  // C.CCS stands before b.ccs because capitals sort before small letters, while a/deep.ccs comes
  // last, since y was given last.
  const auto found = FindCcsModuleFiles({folder / "p", alone, folder / "y"});
  ASSERT_TRUE(std::holds_alternative<std::vector<CcsModuleFile>>(found));
  const std::vector<CcsModuleFile> expected = {
      {folder / "p" / "ccscript" / "C.CCS", "C.CCS"},
      {folder / "p" / "ccscript" / "b.ccs", "b.ccs"},
      {alone, "alone.ccs"},
      {folder / "y" / "a/deep.ccs", "a/deep.ccs"},
  };
  EXPECT_EQ(std::get<std::vector<CcsModuleFile>>(found), expected);
}

TEST(CcsModuleFiles, ModulesNamedTwiceOrNotAtAllAreRefused) {
  TemporaryFolder folder;
  const fs::path a = WriteTextFile(folder / "m" / "a.ccs", "");
  const fs::path text = WriteTextFile(folder / "notes.txt", "");
  WriteTextFile(folder / "p" / "Project.snake", "");
  using Kind = CcsModuleFilesRefusal::Kind;
  // A refusal for a double names the later path first, then the one it repeats, both spelled as
  // they were reached: m/../m/a.ccs is not shortened. Two files given are kGivenTwice; as soon as
  // a folder led to one of them it is kReachedTwice. The other kinds concern one path alone and
  // leave the second empty.
  const struct {
    std::vector<fs::path> paths;
    CcsModuleFilesRefusal refusal;
  } cases[] = {
      {{a, folder / "m" / ".." / "m" / "a.ccs"}, {Kind::kGivenTwice, folder / "m/../m/a.ccs", a}},
      {{a, folder / "m"}, {Kind::kReachedTwice, folder / "m" / "a.ccs", a}},
      {{folder / "m", folder.Path()}, {Kind::kReachedTwice, folder / "m" / "a.ccs", a}},
      {{text}, {Kind::kNotAModule, text}},
      {{folder / "p"}, {Kind::kNoCcscriptFolder, folder / "p"}},
      {{folder / "none.ccs"}, {Kind::kMissing, folder / "none.ccs"}},
  };
  for (const auto& c : cases) {
    const auto found = FindCcsModuleFiles(c.paths);
    // Stops here on the wrong alternative, because std::get below would throw and hide which case
    // failed.
    ASSERT_TRUE(std::holds_alternative<CcsModuleFilesRefusal>(found)) << c.paths.back();
    EXPECT_EQ(std::get<CcsModuleFilesRefusal>(found), c.refusal) << c.paths.back();
  }
}

TEST(CcsModuleJobs, EveryModuleWithAFaultIsNamedWithItsLine) {
  TemporaryFolder folder;
  const std::vector<CcsModuleFile> files = {
      {WriteTextFile(folder / "a.ccs", "\"@Open\n"), "a.ccs"},
      {WriteTextFile(folder / "b.ccs", testsupport::kCcsShop), "b.ccs"},
      {WriteTextFile(folder / "c.ccs", "\n\n/* never closed\n"), "c.ccs"},
  };
  const auto read = LoadCcsModuleFiles(files);
  ASSERT_TRUE(std::holds_alternative<CcsModulesRefused>(read));
  const auto& messages = std::get<CcsModulesRefused>(read).messages;
  ASSERT_EQ(messages.size(), 2u);
  // Searching backwards from position 0 can only match at the very start, so this checks that the
  // message begins with the path and line.
  EXPECT_EQ(messages[0].rfind((folder / "a.ccs").string() + ":1: ", 0), 0u) << messages[0];
  EXPECT_EQ(messages[1].rfind((folder / "c.ccs").string() + ":3: ", 0), 0u) << messages[1];
}

// Loads `text` as the only module, a.ccs in `folder`. The check is an EXPECT because an ASSERT
// cannot be used in a function that returns a value; if the module was refused, std::get then
// throws and ends the test.
std::vector<LoadedCcsModule> ReadAll(const TemporaryFolder& folder, std::string_view text) {
  const auto read = LoadCcsModuleFiles({{WriteTextFile(folder / "a.ccs", text), "a.ccs"}});
  EXPECT_TRUE(std::holds_alternative<std::vector<LoadedCcsModule>>(read));
  return std::get<std::vector<LoadedCcsModule>>(read);
}

TEST(CcsModuleJobs, EveryModuleTheRewriteRefusesIsNamed) {
  TemporaryFolder folder;
  const std::vector<CcsModuleFile> files = {
      {WriteTextFile(folder / "a.ccs", "\"@the [15 0A]\" end\n"), "a.ccs"},
      {WriteTextFile(folder / "b.ccs", "\"@Sing[15 02]\" end\n"), "b.ccs"},
      {WriteTextFile(folder / "c.ccs", "\n\"@a [15 0B]\" end\n"), "c.ccs"},
  };
  // All three modules load, since a code inside a string is no fault to the reader. Only the
  // dictionary used below makes two of them fail. `modules` refers into `read`, which therefore
  // has to stay alive.
  auto read = LoadCcsModuleFiles(files);
  const auto& modules = std::get<std::vector<LoadedCcsModule>>(read);
  // A table that gives back [15 02] only.
  gametext::CompressionTable table;
  table[2] = "ing";
  compressor::UnknownEntries unknown;
  // Every entry is marked unknown first, then entry 2 is cleared. In the other order entry 2 would
  // be unknown as well, and b.ccs would be refused with the rest, giving three messages instead of
  // two.
  unknown.set();
  unknown.reset(2);
  const auto rewritten =
      DecompressCcsModules(modules, compressor::Dictionary(table, unknown), "t.tbl");
  ASSERT_TRUE(std::holds_alternative<CcsModulesRefused>(rewritten));
  const auto& messages = std::get<CcsModulesRefused>(rewritten).messages;
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].rfind((folder / "a.ccs").string() + ":1: ", 0), 0u) << messages[0];
  EXPECT_EQ(messages[1].rfind((folder / "c.ccs").string() + ":2: ", 0), 0u) << messages[1];
}

TEST(CcsModuleJobs, CodesAlreadyWrittenAreUsesAndEntriesAFitKeeps) {
  TemporaryFolder folder;
  // The code [15 0A] stands once in each string, the second time in small letters, and both must
  // count as the same entry. The word between the strings is script, not text.
  const auto modules = ReadAll(folder, "\"@zq[15 0A]zq\" next \"[16 20][15 0a]\" end\n");
  const ScriptSource source = ScriptSource::HeldModules(modules);
  const auto usage =
      source.Usage(compressor::Dictionary::BuiltIn(), compressor::EncoderKind::kGreedy, true);
  const auto& counted = std::get<ScriptUsage>(usage);
  const std::size_t first = gametext::IndexOfCode({0x15, 0x0A});
  const std::size_t second = gametext::IndexOfCode({0x16, 0x20});
  // The rows begin with entry 1, so entry n is found at n - 1.
  EXPECT_EQ(counted.rows[first - 1].uses, 2u);
  EXPECT_EQ(counted.rows[second - 1].uses, 1u);
  EXPECT_EQ(counted.figures.lines, 2u) << "one line for each run of text";
  ASSERT_TRUE(counted.modules.has_value());
  EXPECT_EQ(counted.modules->modules, 1u);
  EXPECT_EQ(counted.modules->textStrings, 2u);

  compressor::RomDictionary rom{compressor::Dictionary::BuiltIn().Table(), {}, {}, {}};
  // No ROM is read here, so the sizes are filled in by hand: each entry has exactly the room its
  // own text takes. Entry 0 is left out, as it is in the usage rows.
  for (std::size_t index = 1; index < gametext::kCompressionTableSize; ++index) {
    rom.entrySizes[index] = rom.table[index].size();
  }
  auto prepared = source.PrepareFit(rom, true, compressor::EncoderKind::kGreedy, {});
  const auto& fit = std::get<PreparedFit>(prepared);
  EXPECT_TRUE(fit.refusedText.empty());
  // The strings already written depend on the present text of these two entries. A fit that put
  // other text there would change what those strings say, so neither may be offered as free.
  for (const compressor::FitSlot& slot : fit.request.freeSlots) {
    EXPECT_NE(slot.index, first) << "a code already written is kept";
    EXPECT_NE(slot.index, second) << "a code already written is kept";
  }
  // A code ends a run of text: "@zq[15 0A]zq" gives "@zq" and "zq". The second string holds
  // nothing but codes and gives no run at all.
  EXPECT_EQ(fit.request.runs, (std::vector<std::string>{"@zq", "zq"}));
}

// Fails to create the new file of the target whose name holds `failing`.
gametext::ByteFileOpener FailingCreate(std::string failing) {
  // The name is captured by value, since the opener is used after this function has returned. It
  // is searched for anywhere in the file name because a new file is not called exactly like its
  // target: the one for b.ccs is b.ccs.new. Opening in another mode goes through to the disk.
  return [failing](const fs::path& path, gametext::OpenMode mode) {
    if (mode == gametext::OpenMode::kCreateNew &&
        path.filename().string().find(failing) != std::string::npos) {
      throw gametext::FileError(ENOSPC, "No space left on device");
    }
    return gametext::OpenByteFile(path, mode);
  };
}

TEST(CcsModuleOutput, AFailureBeforeTheRenamesReplacesNothingAndLeavesNothingBeside) {
  TemporaryFolder folder;
  const std::vector<fs::path> targets = {WriteTextFile(folder / "a.ccs", "old a"),
                                         WriteTextFile(folder / "b.ccs", "old b"),
                                         WriteTextFile(folder / "c.ccs", "old c")};
  // The middle target fails, so there is one on either side of it that must keep its old text.
  const FilesPlacement placement =
      PlaceNewFiles(targets, {"new a", "new b", "new c"}, FailingCreate("b.ccs"));
  const auto* failed = std::get_if<FilesNotPlaced>(&placement);
  ASSERT_NE(failed, nullptr);
  EXPECT_TRUE(failed->leftBehind.empty());
  EXPECT_EQ(ReadTextFile(targets[0]), "old a");
  EXPECT_EQ(ReadTextFile(targets[1]), "old b");
  EXPECT_EQ(ReadTextFile(targets[2]), "old c");
  // Three entries are the old modules themselves; a new file left beside them would make it four.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 3);
  EXPECT_EQ(PlacementMessages(placement).back(), "Nothing was replaced or written.");

  // The same call with the ordinary opener succeeds, which shows that the failed attempt left
  // nothing in the way of a second one.
  EXPECT_TRUE(
      std::holds_alternative<FilesPlaced>(PlaceNewFiles(targets, {"new a", "new b", "new c"})));
  EXPECT_EQ(ReadTextFile(targets[1]), "new b");
}

// A folder where a module should go cannot be replaced by a file.
TEST(CcsModuleOutput, AFailedRenameNamesTheFilesReplacedAndNot) {
  TemporaryFolder folder;
  // The second target is the folder b.ccs itself: writing a file inside creates it, and
  // parent_path() steps back up to it.
  const std::vector<fs::path> targets = {
      WriteTextFile(folder / "a.ccs", "old a"),
      WriteTextFile(folder / "b.ccs" / "inside", "x").parent_path(),
      WriteTextFile(folder / "c.ccs", "old c")};
  // The new file b.ccs.new can be created beside the folder, so nothing fails until the renames.
  // By then a.ccs has been replaced, and it stays replaced; c.ccs comes after the failure and
  // keeps its old text.
  const FilesPlacement placement = PlaceNewFiles(targets, {"new a", "new b", "new c"});
  const auto* failed = std::get_if<FilesHalfPlaced>(&placement);
  ASSERT_NE(failed, nullptr);
  EXPECT_EQ(failed->placed, (std::vector<fs::path>{targets[0]}));
  EXPECT_EQ(failed->notPlaced, (std::vector<fs::path>{targets[1], targets[2]}));
  EXPECT_EQ(ReadTextFile(targets[0]), "new a");
  EXPECT_EQ(ReadTextFile(targets[2]), "old c");
  // The new files go both for the target whose rename failed and for the one after it.
  EXPECT_FALSE(fs::exists(folder / "b.ccs.new"));
  EXPECT_FALSE(fs::exists(folder / "c.ccs.new"));
  const std::vector<std::string> messages = PlacementMessages(placement);
  ASSERT_EQ(messages.size(), 3u);
  // The first message is left to the failure itself; the two after it account for each target, so
  // a user knows which files hold new text.
  EXPECT_EQ(messages[1], "Written: " + housewords::FileNameWords(targets[0]) + ".");
  EXPECT_EQ(messages[2], "Left as they were: " + housewords::FileNameWords(targets[1]) + ", " +
                             housewords::FileNameWords(targets[2]) + ".");
}

TEST(CcsModuleOutput, OutputPathsClashWithEachOtherOrWithAModuleRead) {
  TemporaryFolder folder;
  // None of these files is created, so the clashes are found from the paths alone, before anything
  // is written.
  const CcsModuleFile a{folder / "m" / "a.ccs", "a.ccs"};
  const CcsModuleFile otherA{folder / "n" / "a.ccs", "a.ccs"};
  const CcsModuleFile b{folder / "m" / "b.ccs", "b.ccs"};
  // Only the relative path is carried over to the output folder, so m/a.ccs and n/a.ccs would both
  // become out/a.ccs.
  EXPECT_EQ(std::get<CcsOutputClash>(CcsOutputPaths({a, otherA}, folder / "out")),
            (CcsOutputClash{CcsOutputClash::Kind::kTwoModulesOnePath, folder / "out" / "a.ccs"}));
  // Writing into m would land on the modules just read. Both a.ccs and b.ccs clash, and the first
  // is the one named.
  EXPECT_EQ(std::get<CcsOutputClash>(CcsOutputPaths({a, b}, folder / "m")),
            (CcsOutputClash{CcsOutputClash::Kind::kOntoAGivenModule, folder / "m" / "a.ccs"}));
  EXPECT_EQ(std::get<std::vector<fs::path>>(CcsOutputPaths({a, b}, folder / "out")),
            (std::vector<fs::path>{folder / "out" / "a.ccs", folder / "out" / "b.ccs"}));
}

}  // namespace
}  // namespace scriptjobs
