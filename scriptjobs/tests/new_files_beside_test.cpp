// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptjobs/new_files_beside.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "gametext/file_replacement.h"
#include "gametext/folder_sync.h"
#include "gametext/tests/support/recording_opener.h"
#include "gametext/tests/support/temporary_folder.h"
#include "housewords/file_words.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace scriptjobs {
namespace {

namespace fs = std::filesystem;
using testsupport::ReadTextFile;
using testsupport::TemporaryFolder;
using testsupport::WriteTextFile;

// File names without their folder, as a set, so the unspecified order of a directory listing
// doesn't matter. Folders are listed too.
std::set<std::string> NamesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// The read-only file is the middle one of three, so the test would notice if the file before it
// had been replaced by the time the refusal was found.
TEST(NewFilesBeside, AReadOnlyModuleIsRefusedByNameAndNothingIsReplaced) {
  TemporaryFolder folder;
  const std::vector<fs::path> targets = {WriteTextFile(folder / "a.ccs", "old a"),
                                         WriteTextFile(folder / "b.ccs", "old b"),
                                         WriteTextFile(folder / "c.ccs", "old c")};
  // Write permission is taken from owner, group and others together, because a file counts as
  // read-only on Windows only when none is left.
  fs::permissions(targets[1],
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  const FilesPlacement placement = PlaceNewFiles(targets, {"new a", "new b", "new c"});
  // Given back before any check can end the test early, since some systems won't delete a
  // read-only file and the temporary folder has to go.
  fs::permissions(targets[1], fs::perms::owner_write, fs::perm_options::add);
  const auto* refused = std::get_if<FilesRefused>(&placement);
  ASSERT_NE(refused, nullptr);
  ASSERT_EQ(refused->refusals.size(), 1u);
  EXPECT_EQ(refused->refusals[0].file, targets[1]);
  EXPECT_EQ(refused->refusals[0].error->Number(), gametext::kReadOnlyFileError);
  EXPECT_EQ(ReadTextFile(targets[0]), "old a");
  EXPECT_EQ(ReadTextFile(targets[1]), "old b");
  // Besides the contents, the folder must hold just the three modules: a refusal leaves no new
  // file beside them.
  EXPECT_EQ(NamesIn(folder.Path()), (std::set<std::string>{"a.ccs", "b.ccs", "c.ccs"}));
  EXPECT_EQ(PlacementMessages(placement),
            (std::vector<std::string>{housewords::FileNameWords(targets[1]) +
                                          ": the file is read-only, so it is not replaced",
                                      "Nothing was replaced or written."}));
}

// A file left beside by an earlier run, under any name the old ".new",
// ".new1", ... rule would try, blocks nothing and stays as it was.
TEST(NewFilesBeside, FilesLeftBesideByAnEarlierRunAreNoObstacle) {
  TemporaryFolder folder;
  const fs::path target = WriteTextFile(folder / "a.ccs", "old a");
  WriteTextFile(folder / "a.ccs.new", "left");
  // Numbers 1 to 99 make 99 files. With a.ccs and a.ccs.new that is the 101 names counted at the
  // end, so the new file beside has gone as well.
  for (int n = 1; n < 100; ++n) {
    WriteTextFile(folder / ("a.ccs.new" + std::to_string(n)), "left");
  }
  ASSERT_TRUE(std::holds_alternative<FilesPlaced>(PlaceNewFiles({target}, {"new a"})));
  EXPECT_EQ(ReadTextFile(target), "new a");
  // The old leftover must be neither reused as the new file nor cleared away.
  EXPECT_EQ(ReadTextFile(folder / "a.ccs.new"), "left");
  EXPECT_EQ(NamesIn(folder.Path()).size(), 101u);
}

// The failure of a module's new file names the module, not the name it had
// beside it.
TEST(NewFilesBeside, AFailureNamesTheModule) {
  TemporaryFolder folder;
  const fs::path target = WriteTextFile(folder / "a.ccs", "old a");
  const FilesPlacement placement =
      PlaceNewFiles({target}, {"new a"}, [](const fs::path&, gametext::OpenMode mode) {
        // Only creating the new file fails, with the system's own number for a denied access.
        // Opening in any other mode gets no file at all.
        if (mode == gametext::OpenMode::kCreateNew) {
          throw gametext::FileError(EACCES, "Permission denied");
        }
        return std::unique_ptr<gametext::ByteFile>();
      });
  const auto* failed = std::get_if<FilesNotPlaced>(&placement);
  ASSERT_NE(failed, nullptr);
  EXPECT_EQ(PlacementMessages(placement).front(),
            housewords::FileNameWords(target) + ": error 13: Permission denied");
}

// The order that makes a save last through a power cut: every new file
// written and flushed beside, then every one renamed over its target, then
// each folder they are in flushed, once, so that the new names last as the
// new bytes do. A folder that cannot be flushed is a failure after the
// renames: every file is new, and the user is told.
TEST(NewFilesBeside, EachFolderIsFlushedAfterEveryRenameAndItsFailureIsSaid) {
  // Both runs go through the same steps up to the first folder flush. They differ in what the
  // flush returns, and so in whether a second one follows.
  for (const bool syncFails : {false, true}) {
    SCOPED_TRACE(syncFails ? "the flush of a folder fails" : "every flush succeeds");
    TemporaryFolder folder;
    // b.ccs does not exist yet, and neither does its folder. The test makes neither, so both have
    // to come from the placing, and a target without an old file must work like the others.
    const std::vector<fs::path> targets = {WriteTextFile(folder / "a.ccs", "old a"),
                                           folder / "town" / "b.ccs",
                                           WriteTextFile(folder / "c.ccs", "old c")};
    testsupport::RecordingOpener opener;
    std::vector<std::string> steps;
    opener.Journal().beforeCall = [&](testsupport::FileCall call) {
      // The journal gives the call but not its file, so the file opened last is taken as the one
      // being flushed. That fits as long as each new file is flushed before the next is opened.
      const fs::path& file = opener.Journal().opened.back();
      if (call == testsupport::FileCall::kFlush) {
        steps.push_back("flush " + file.lexically_relative(folder.Path()).generic_string());
      }
    };
    // What the targets hold when a folder is flushed shows which renames
    // came before it.
    const auto holds = [&] {
      std::string held;
      for (const fs::path& target : targets) {
        // A target that isn't there yet is written as "nothing", so a folder flush that came
        // before the rename of b.ccs would show in the step's text.
        held += " " + (fs::exists(target) ? ReadTextFile(target) : "nothing");
      }
      return held;
    };
    // No value means the folder was flushed. An error is returned, not thrown, and must come out
    // again in the placement.
    const gametext::FolderSyncer syncFolder =
        [&](const fs::path& synced) -> std::optional<gametext::FileError> {
      steps.push_back("sync " + synced.lexically_relative(folder.Path()).generic_string() + ":" +
                      holds());
      if (syncFails) {
        return gametext::SystemError(EIO);
      }
      return std::nullopt;
    };
    // The empty argument leaves out the question whether to stop. The opener and the folder flush
    // are the test's, while removing files stays the real thing.
    auto prepared =
        NewFilesBeside::For(targets, opener.Opener(), gametext::RemoveFile, {}, syncFolder);
    auto& files = std::get<NewFilesBeside>(prepared);
    // Contents are added in the order of the targets, one for each. Add returns a failure if there
    // is one, so no value means that the file was written beside.
    for (const char* contents : {"new a", "new b", "new c"}) {
      ASSERT_FALSE(files.Add(contents).has_value());
    }
    const FilesPlacement placement = files.PlaceAll();
    // Three file flushes and two folder flushes make five steps. When the first folder's flush
    // fails the second is not tried, which leaves four.
    ASSERT_EQ(steps.size(), syncFails ? 4u : 5u);
    for (std::size_t at = 0; at < 3; ++at) {
      const std::string target = targets[at].lexically_relative(folder.Path()).generic_string();
      // Each new file is in its target's own folder, under the target's name with ".new-" and more
      // after it. A rename within one folder stays on one file system, where it can replace the
      // target in one step.
      EXPECT_TRUE(steps[at].starts_with("flush " + target + ".new-")) << steps[at];
    }
    // "." is the temporary folder itself. It holds a.ccs and c.ccs but is flushed once, and by
    // then all three targets already read as new, the one in town included.
    EXPECT_EQ(steps[3], "sync .: new a new b new c");
    if (syncFails) {
      const auto* half = std::get_if<FilesHalfPlaced>(&placement);
      ASSERT_NE(half, nullptr);
      EXPECT_EQ(half->failure.step, gametext::NewFileFailed::Step::kSyncFolder);
      // The failed step comes after the last rename, so every target counts as placed although the
      // outcome is a failure.
      EXPECT_EQ(half->placed, targets);
      EXPECT_EQ(
          PlacementMessages(placement),
          (std::vector<std::string>{housewords::FileNameWords(folder.Path()) + ": " +
                                        housewords::FileErrorWords(gametext::SystemError(EIO)),
                                    "Written: " + housewords::FileNameWords(targets[0]) + ", " +
                                        housewords::FileNameWords(targets[1]) + ", " +
                                        housewords::FileNameWords(targets[2]) + ".",
                                    "Left as they were: none."}));
    } else {
      EXPECT_EQ(steps[4], "sync town: new a new b new c");
      EXPECT_TRUE(std::holds_alternative<FilesPlaced>(placement));
    }
    EXPECT_EQ(NamesIn(folder.Path()), (std::set<std::string>{"a.ccs", "c.ccs", "town"}));
  }
}

// Stops asked at each check in turn: before the renames nothing is
// replaced; during them the files replaced and not are named. Either way
// nothing is left beside.
TEST(NewFilesBeside, AStopRemovesWhatWasWrittenBesideAndSaysWhatWasReplaced) {
  // 39 is meant to exceed the number of checks that placing three files makes, so the later rounds
  // run through without a stop.
  for (int stopAt = 1; stopAt < 40; ++stopAt) {
    SCOPED_TRACE(stopAt);
    TemporaryFolder folder;
    std::vector<fs::path> targets;
    std::vector<std::string> contents;
    std::set<std::string> names;
    for (int i = 0; i < 3; ++i) {
      const std::string name = "m" + std::to_string(i) + ".ccs";
      targets.push_back(WriteTextFile(folder / name, "old"));
      contents.emplace_back("new");
      names.insert(name);
    }
    int checks = 0;
    // The stop is asked for at exactly one check, the one numbered stopAt, and the checks after it
    // say no again. One yes must therefore be enough.
    const FilesPlacement placement =
        PlaceNewFiles(targets, contents, gametext::OpenByteFile, gametext::RemoveFile,
                      [&] { return ++checks == stopAt; });
    // Checked for every outcome, stopped or not: the folder holds the three modules and nothing
    // more.
    EXPECT_EQ(NamesIn(folder.Path()), names);
    if (std::holds_alternative<FilesPlaced>(placement)) {
      // Success is right only if the yes was never given, that is, if fewer than stopAt checks
      // were made. A stop that was asked for but ignored fails here.
      EXPECT_GT(stopAt, checks);
      continue;
    }
    const auto* stopped = std::get_if<FilesStopped>(&placement);
    ASSERT_NE(stopped, nullptr);
    EXPECT_TRUE(stopped->leftBehind.empty());
    // Each target is in one of the two lists, and the loops below hold the lists against what the
    // files really contain.
    EXPECT_EQ(stopped->placed.size() + stopped->notPlaced.size(), targets.size());
    for (const fs::path& placed : stopped->placed) {
      EXPECT_EQ(ReadTextFile(placed), "new");
    }
    for (const fs::path& notPlaced : stopped->notPlaced) {
      EXPECT_EQ(ReadTextFile(notPlaced), "old");
    }
    const std::string said = PlacementMessages(placement).front();
    if (stopped->placed.empty()) {
      EXPECT_EQ(said, "Stopped: nothing was replaced, and what was written beside is removed.");
    } else {
      EXPECT_TRUE(said.starts_with(
          "Stopped while replacing: " + std::to_string(stopped->placed.size()) + " file"));
    }
  }
}

TEST(NewFilesBeside, AStopNamesTwentyOfEachThenCounts) {
  std::vector<fs::path> placed;
  std::vector<fs::path> notPlaced;
  for (int i = 0; i < 25; ++i) {
    placed.push_back("p" + std::to_string(i));
    notPlaced.push_back("n" + std::to_string(i));
  }
  // One more than the limit of twenty, so the shortest possible count, "and 1 more", is tried
  // beside 25 - 20 = 5.
  notPlaced.resize(21);
  const std::string said = PlacementMessages(FilesStopped{placed, notPlaced, {}}).front();
  // Counting starts at p0, so p19 is the twentieth name and p20 the first that must be left out.
  EXPECT_EQ(said.find("\"p20\""), std::string::npos);
  EXPECT_NE(said.find("\"p19\" and 5 more), 21 files left as they were (\"n0\""),
            std::string::npos);
  EXPECT_NE(said.find("\"n19\" and 1 more)."), std::string::npos);
  EXPECT_TRUE(said.starts_with("Stopped while replacing: 25 files replaced (\"p0\", \"p1\""));
}

#ifndef _WIN32
// lstat looks at the path itself and does not follow a link. The mode also carries the file type,
// so callers mask it with 07777 before they compare permission bits.
mode_t ModeOf(const fs::path& path) {
  struct stat status {};
  EXPECT_EQ(lstat(path.c_str(), &status), 0);
  return status.st_mode;
}

TEST(NewFilesBeside, EachNewFileKeepsThePermissionBitsOfTheOld) {
  for (const mode_t mode : {0600u, 0640u, 0664u, 0755u}) {
    SCOPED_TRACE(mode);
    TemporaryFolder folder;
    const fs::path target = WriteTextFile(folder / "a.ccs", "old a");
    // Set by chmod, because the mode a file is created with is cut down by the process's umask.
    ASSERT_EQ(chmod(target.c_str(), mode), 0);
    ASSERT_TRUE(std::holds_alternative<FilesPlaced>(PlaceNewFiles({target}, {"new a"})));
    EXPECT_EQ(ReadTextFile(target), "new a");
    EXPECT_EQ(ModeOf(target) & 07777, mode);
  }
}

// Root may give the file back to its owner; anyone else keeps at least a
// group of their own, which is the group the file had when they made it.
TEST(NewFilesBeside, TheNewFileKeepsTheOwnerAndGroupWhereTheProcessMaySetThem) {
  TemporaryFolder folder;
  const fs::path target = WriteTextFile(folder / "a.ccs", "old a");
  // Root needs an id other than its own here. A new file made by root belongs to root, so the test
  // would pass without any handing back if the old file were root's too.
  const uid_t owner = geteuid() == 0 ? 65534 : geteuid();
  const gid_t group = geteuid() == 0 ? 65534 : getegid();
  ASSERT_EQ(chown(target.c_str(), owner, group), 0);
  // The group's write bit is one that a usual umask of 022 takes from a new file, so it survives
  // only if the mode is set explicitly.
  ASSERT_EQ(chmod(target.c_str(), 0664), 0);
  ASSERT_TRUE(std::holds_alternative<FilesPlaced>(PlaceNewFiles({target}, {"new a"})));
  struct stat status {};
  ASSERT_EQ(stat(target.c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, owner);
  EXPECT_EQ(status.st_gid, group);
  EXPECT_EQ(status.st_mode & 07777, 0664u);
  EXPECT_EQ(ReadTextFile(target), "new a");
}

TEST(NewFilesBeside, AModuleThroughALinkIsReplacedWhereTheLinkLeads) {
  TemporaryFolder folder;
  const fs::path real = WriteTextFile(folder / "real" / "a.ccs", "old a");
  fs::create_directories(folder / "project");
  // The link's target is relative and is resolved from the project folder, not from the folder the
  // process runs in.
  fs::create_symlink("../real/a.ccs", folder / "project" / "a.ccs");
  ASSERT_TRUE(std::holds_alternative<FilesPlaced>(
      PlaceNewFiles({folder / "project" / "a.ccs"}, {"new a"})));
  // Renaming a new file over the link's own path would put a plain file there and leave the real
  // module old. The new file must be renamed over the file in "real" instead.
  EXPECT_TRUE(fs::is_symlink(folder / "project" / "a.ccs"));
  EXPECT_EQ(ReadTextFile(real), "new a");
  EXPECT_EQ(NamesIn(folder / "real"), (std::set<std::string>{"a.ccs"}));
  EXPECT_EQ(NamesIn(folder / "project"), (std::set<std::string>{"a.ccs"}));
}

TEST(NewFilesBeside, AModuleWithASecondNameIsRefused) {
  TemporaryFolder folder;
  const fs::path a = WriteTextFile(folder / "a.ccs", "old a");
  const fs::path b = WriteTextFile(folder / "b.ccs", "old b");
  // Both names now lead to one file. Replacing b.ccs by a rename would give that name a new file
  // and leave other.ccs with the old bytes.
  fs::create_hard_link(b, folder / "other.ccs");
  const FilesPlacement placement = PlaceNewFiles({a, b}, {"new a", "new b"});
  const auto* refused = std::get_if<FilesRefused>(&placement);
  ASSERT_NE(refused, nullptr);
  ASSERT_EQ(refused->refusals.size(), 1u);
  EXPECT_EQ(refused->refusals[0].file, b);
  EXPECT_EQ(refused->refusals[0].error->Number(), gametext::kManyNamesFileError);
  // a.ccs has nothing against it, but one refused target holds back the whole set.
  EXPECT_EQ(ReadTextFile(a), "old a");
  EXPECT_EQ(ReadTextFile(folder / "other.ccs"), "old b");
}
#endif

}  // namespace
}  // namespace scriptjobs
