// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptjobs/module_save.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "compressor/tests/support/ccscript_fixtures.h"
#include "gametext/tests/support/temporary_folder.h"
#include "scriptwindow/tests/faulty_disk_file.h"

namespace scriptwindow {
namespace {

namespace fs = std::filesystem;
using testsupport::ReadTextFile;
using testsupport::TemporaryFolder;
using testsupport::WriteTextFile;

// Checks, on real files in temporary folders, where compressed modules may be saved and what a
// save leaves on disk. Modules are loaded first, ModuleTargets then turns them and a chosen folder
// into one path for each module or a refusal, and SaveCompressedModules takes both lists. The two
// lists run in the same order, so a target must stay at its module's index. If loading fails, the
// expectation records it and std::get throws, which ends the test there.
std::vector<scriptjobs::LoadedCcsModule> Open(const std::vector<fs::path>& paths) {
  auto opened = scriptjobs::LoadCcsModulesAt(paths);
  EXPECT_TRUE(std::holds_alternative<std::vector<scriptjobs::LoadedCcsModule>>(opened));
  return std::get<std::vector<scriptjobs::LoadedCcsModule>>(std::move(opened));
}

// A module found through a folder keeps its path below that folder, as "town/inn.ccs" does, while
// one given alone keeps only its file name. The refusals protect the sources: no target may fall
// on a module that was read.
TEST(ModuleTargets, TheModulesOwnFolderOrOneWithinItIsRefused) {
  TemporaryFolder folder;
  WriteTextFile(folder / "p" / "Project.snake", "");
  WriteTextFile(folder / "p" / "ccscript" / "shop.ccs", testsupport::kCcsShop);
  WriteTextFile(folder / "p" / "ccscript" / "town" / "inn.ccs", testsupport::kCcsInn);
  const fs::path alone =
      WriteTextFile(folder / "loose" / "hello.ccs", testsupport::kCcsWindowsLines);
  // A module given alone whose name a folder's module shares under `c`.
  WriteTextFile(folder / "c" / "loose" / "hello.ccs", testsupport::kCcsWindowsLines);
  // The ccscript folder alone is no project: every module under it is read.
  const auto modules = Open({folder / "p" / "ccscript", alone});
  // Here the targets are "hello.ccs" and "loose/hello.ccs". Under `c` the second is the very
  // module read from there; under the top folder it is the module given alone, which is reported
  // as a clash instead.
  const auto clashing = Open({alone, folder / "c"});

  // The cases point at the two module lists, which must outlive the table. "loosen" is accepted
  // beside "loose" because folders are compared by whole names, not by leading characters.
  const struct {
    const char* name;
    const std::vector<scriptjobs::LoadedCcsModule>* modules;
    fs::path chosen;
    scriptjobs::ModuleSaveTargets expected;
  } cases[] = {
      {"a folder of its own", &modules, folder / "out",
       std::vector<fs::path>{folder / "out" / "shop.ccs", folder / "out" / "town/inn.ccs",
                             folder / "out" / "hello.ccs"}},
      {"the project folder, above the modules", &modules, folder / "p",
       std::vector<fs::path>{folder / "p" / "shop.ccs", folder / "p" / "town/inn.ccs",
                             folder / "p" / "hello.ccs"}},
      {"the project's ccscript folder", &modules, folder / "p" / "ccscript",
       scriptjobs::ModulesOwnFolder{folder / "p" / "ccscript"}},
      {"a folder within it", &modules, folder / "p" / "ccscript" / "town",
       scriptjobs::ModulesOwnFolder{folder / "p" / "ccscript" / "town"}},
      {"the folder itself, spelled with ..", &modules, folder / "p" / "ccscript" / "town" / "..",
       scriptjobs::ModulesOwnFolder{folder / "p" / "ccscript" / "town" / ".."}},
      {"the folder of a module given alone", &modules, folder / "loose",
       scriptjobs::ModulesOwnFolder{folder / "loose"}},
      {"a folder whose path ends in a separator", &modules, folder / "loose" / "",
       scriptjobs::ModulesOwnFolder{folder / "loose" / ""}},
      // Not there yet, so no canonical form takes its separator away.
      {"a new folder within, its path ending in a separator", &modules,
       folder / "loose" / "new" / "", scriptjobs::ModulesOwnFolder{folder / "loose" / "new" / ""}},
      {"a new folder beside, its path ending in a separator", &modules, folder / "new" / "",
       std::vector<fs::path>{folder / "new" / "shop.ccs", folder / "new" / "town/inn.ccs",
                             folder / "new" / "hello.ccs"}},
      {"a folder only a path's start shares", &modules, folder / "loosen",
       std::vector<fs::path>{folder / "loosen" / "shop.ccs", folder / "loosen" / "town/inn.ccs",
                             folder / "loosen" / "hello.ccs"}},
      {"onto a module found elsewhere", &clashing, folder / "c",
       scriptjobs::ModulesOwnFolder{folder / "c"}},
      {"onto a module given alone", &clashing, folder.Path(),
       scriptjobs::CcsOutputClash{scriptjobs::CcsOutputClash::Kind::kOntoAGivenModule,
                                  folder / "loose/hello.ccs"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(scriptjobs::ModuleTargets(*c.modules, c.chosen), c.expected) << c.name;
  }
}

// The source folder and the target folder are apart, so the test can check both the new files and
// the untouched originals.
TEST(SaveCompressedModules, WritesEveryModuleCompressedAndMakesTheFoldersItNeeds) {
  TemporaryFolder folder;
  WriteTextFile(folder / "m" / "shop.ccs", testsupport::kCcsShop);
  WriteTextFile(folder / "m" / "town" / "inn.ccs", testsupport::kCcsInn);
  const auto modules = Open({folder / "m"});
  const auto targets =
      std::get<std::vector<fs::path>>(scriptjobs::ModuleTargets(modules, folder / "out"));
  // This creates "out" but not "out/town", so the save still has a folder to make, and it also has
  // one file to replace.
  WriteTextFile(targets[0], "an older file of that name");
  EXPECT_EQ(scriptjobs::ExistingTargets(targets), std::vector<fs::path>{targets[0]});

  const compressor::Dictionary& dictionary = compressor::Dictionary::BuiltIn();
  const compressor::CcsDictionaryLine line{compressor::EncoderKind::kShortest,
                                           {compressor::CcsDictionaryName::Kind::kBuiltIn, {}}};
  const auto outcome = scriptjobs::SaveCompressedModules(modules, targets, dictionary, line);
  ASSERT_TRUE(std::holds_alternative<scriptjobs::ModulesSaved>(outcome));
  EXPECT_EQ(std::get<scriptjobs::ModulesSaved>(outcome).modules, 2u);
  // The expected bytes come from the same compression without the saving, so this test is about
  // what reaches the disk, not about how text is encoded.
  const auto expected = scriptjobs::CompressCcsModules(modules, dictionary, line);
  const auto& bytes = std::get<std::vector<std::string>>(expected);
  EXPECT_EQ(ReadTextFile(targets[0]), bytes[0]);
  EXPECT_EQ(ReadTextFile(targets[1]), bytes[1]);
  // Without this check the comparisons above would also pass if compression had changed nothing.
  EXPECT_NE(bytes[0], testsupport::kCcsShop) << "the shop has text the built-in dictionary holds";
  EXPECT_EQ(ReadTextFile(folder / "m" / "shop.ccs"), testsupport::kCcsShop);
}

// Both targets exist beforehand with known text, so replacing either of them, even the first
// alone, would show.
TEST(SaveCompressedModules, AFailedWriteReplacesNothingAndLeavesNothingBeside) {
  TemporaryFolder folder;
  WriteTextFile(folder / "m" / "a.ccs", testsupport::kCcsShop);
  WriteTextFile(folder / "m" / "b.ccs", testsupport::kCcsWindowsLines);
  const auto modules = Open({folder / "m"});
  const auto targets =
      std::get<std::vector<fs::path>>(scriptjobs::ModuleTargets(modules, folder / "out"));
  WriteTextFile(targets[0], "old a");
  WriteTextFile(targets[1], "old b");

  // The encoder maker is spelled out only because the opener comes after it. The fault applies to
  // newly created files, and each counts its own flushes, so the first flush of whichever file is
  // created first already fails.
  const auto outcome = scriptjobs::SaveCompressedModules(
      modules, targets, compressor::Dictionary::BuiltIn(),
      {compressor::EncoderKind::kGreedy, {compressor::CcsDictionaryName::Kind::kBuiltIn, {}}},
      compressor::MakeEncoder,
      OpenerFaultingIn(gametext::OpenMode::kCreateNew, {.failingFlush = 1}));
  ASSERT_TRUE(std::holds_alternative<scriptjobs::FilesNotAllPlaced>(outcome));
  // The outcome is a variant within a variant; the inner one must say that no file was placed, not
  // that some were.
  EXPECT_TRUE(std::holds_alternative<scriptjobs::FilesNotPlaced>(
      std::get<scriptjobs::FilesNotAllPlaced>(outcome)));
  EXPECT_EQ(ReadTextFile(targets[0]), "old a");
  EXPECT_EQ(ReadTextFile(targets[1]), "old b");
  // Only the two old names may remain, so the new files written before the failure have been
  // removed.
  EXPECT_EQ(NamesIn(folder / "out"), (std::set<std::string>{"a.ccs", "b.ccs"}));
}

}  // namespace
}  // namespace scriptwindow
