// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "compressor/dictionary/dictionary.h"
#include "gametext/tests/support/temporary_folder.h"
#include "scriptjobs/ccs_module_jobs.h"

namespace scriptjobs {
namespace {

namespace fs = std::filesystem;
using testsupport::TemporaryFolder;
using testsupport::WriteTextFile;

// Counts what lies directly in `folder`, new files not yet renamed included. A missing folder
// counts as empty, because directory_iterator would throw on it and the output folder does not
// exist before the first module is written.
std::size_t FilesIn(const fs::path& folder) {
  if (!fs::exists(folder)) {
    return 0;
  }
  return static_cast<std::size_t>(
      std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// The step that RewriteCcsModules applies to each module once it is read, here greedy compression
// with the built-in dictionary.
CcsModuleRewriter Compress() {
  return [](const LoadedCcsModule& read) {
    return CompressOneCcsModule(read, compressor::Dictionary::BuiltIn(),
                                compressor::EncoderKind::kGreedy);
  };
}

// Each module is written beside before the next is read, so that no more
// than one is ever held.
TEST(RewriteCcsModules, EachModuleIsWrittenBesideBeforeTheNextIsRead) {
  TemporaryFolder folder;
  std::vector<CcsModuleFile> files;
  std::vector<fs::path> targets;
  for (int i = 0; i < 4; ++i) {
    const std::string name = "m" + std::to_string(i) + ".ccs";
    files.push_back(
        {WriteTextFile(folder / "in" / name, "\"@Hello there, how are you?\" end\n"), name});
    targets.push_back(folder / "out" / name);
  }
  std::vector<std::size_t> besideWhenRead;
  const auto open = [&](const fs::path& path, gametext::OpenMode mode) {
    // Notes how many files lie in the output folder each time a source module is opened. Other
    // openings, such as those of the new files, are only passed on, or they would add counts of
    // their own.
    if (mode == gametext::OpenMode::kRead && path.parent_path() == folder / "in") {
      besideWhenRead.push_back(FilesIn(folder / "out"));
    }
    return gametext::OpenByteFile(path, mode);
  };
  const CcsRewriteOutcome outcome = RewriteCcsModules(files, targets, Compress(), {}, open);
  ASSERT_TRUE(std::holds_alternative<FilesPlacement>(outcome));
  EXPECT_TRUE(std::holds_alternative<FilesPlaced>(std::get<FilesPlacement>(outcome)));
  // Nothing is there at the first reading, then one more file at each. Reading every module before
  // writing would give 0, 0, 0, 0.
  EXPECT_EQ(besideWhenRead, (std::vector<std::size_t>{0, 1, 2, 3}));
  // Four, not more: each new file has taken its target's name and none is left beside it.
  EXPECT_EQ(FilesIn(folder / "out"), 4u);
}

// A fault in the last module, after the others were written beside: every
// fault is named, and nothing is left, not even the folder made for them.
TEST(RewriteCcsModules, AFaultAfterOthersWereWrittenLeavesNothing) {
  TemporaryFolder folder;
  // Good and broken modules take turns: a.ccs is fine before the first fault in b.ccs, and the
  // fault in d.ccs is only found if reading goes on after it.
  const std::vector<CcsModuleFile> files = {
      {WriteTextFile(folder / "in" / "a.ccs", "\"@Hello there\" end\n"), "a.ccs"},
      {WriteTextFile(folder / "in" / "b.ccs", "\"@Not closed\n"), "b.ccs"},
      {WriteTextFile(folder / "in" / "c.ccs", "\"@Hello again\" end\n"), "c.ccs"},
      {WriteTextFile(folder / "in" / "d.ccs", "\"@Nor this\n"), "d.ccs"}};
  const std::vector<fs::path> targets = {folder / "out" / "a.ccs", folder / "out" / "b.ccs",
                                         folder / "out" / "c.ccs", folder / "out" / "d.ccs"};
  const CcsRewriteOutcome outcome = RewriteCcsModules(files, targets, Compress());
  const auto* refused = std::get_if<CcsModulesRefused>(&outcome);
  ASSERT_NE(refused, nullptr);
  ASSERT_EQ(refused->messages.size(), 2u);
  EXPECT_NE(refused->messages[0].find("b.ccs:1: "), std::string::npos);
  EXPECT_NE(refused->messages[1].find("d.ccs:1: "), std::string::npos);
  // The folder did not exist before the call, so it has to go along with the files in it.
  EXPECT_FALSE(fs::exists(folder / "out"));
}

// A stop between modules: what was written beside goes.
TEST(RewriteCcsModules, AStopBetweenModulesReplacesNothing) {
  TemporaryFolder folder;
  std::vector<CcsModuleFile> files;
  for (int i = 0; i < 3; ++i) {
    const std::string name = "m" + std::to_string(i) + ".ccs";
    files.push_back({WriteTextFile(folder / name, "\"@Hello there\" end\n"), name});
  }
  std::vector<fs::path> targets;
  // The targets are the sources themselves, a rewrite in place, so a stop has to leave the old
  // modules standing.
  for (const CcsModuleFile& file : files) {
    targets.push_back(file.path);
  }
  int asked = 0;
  // The first three questions are answered with no and the fourth with yes, so the run gets under
  // way before it is stopped.
  const CcsRewriteOutcome outcome =
      RewriteCcsModules(files, targets, Compress(), [&] { return ++asked > 3; });
  ASSERT_TRUE(std::holds_alternative<FilesPlacement>(outcome));
  const auto* stopped = std::get_if<FilesStopped>(&std::get<FilesPlacement>(outcome));
  ASSERT_NE(stopped, nullptr);
  EXPECT_TRUE(stopped->placed.empty());
  // A module already written beside still counts as not placed, since its target was never
  // replaced.
  EXPECT_EQ(stopped->notPlaced, targets);
  // The new files would lie in this same folder, so a count of three means that only the sources
  // remain.
  EXPECT_EQ(FilesIn(folder.Path()), 3u);
}

}  // namespace
}  // namespace scriptjobs
