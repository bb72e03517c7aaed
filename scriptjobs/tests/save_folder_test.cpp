// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptjobs/save_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "gametext/tests/support/temporary_folder.h"

namespace scriptjobs {
namespace {

namespace fs = std::filesystem;
using Refused = SaveFolderRefused::Kind;

// Holds LookAtSaveFolder to its answer for each kind of path a user may choose: new, empty, full,
// or unusable. The first test builds real folders and files and compares whole states, so the
// names, paths and error inside a state count too. The second passes in its own lister to bring
// about a failure to list.
TEST(LookAtSaveFolder, TellsANewFolderFromAnEmptyOrAFullOneAndRefusesWhatCannotHoldModules) {
  testsupport::TemporaryFolder folder;
  fs::create_directories(folder / "empty");
  fs::create_directories(folder / "full" / "town");
  for (const char* name : {"shop.ccs", "notes.txt", "Project.snake"}) {
    testsupport::WriteWholeFile(folder / "full" / name, {'x'});
  }
  testsupport::WriteWholeFile(folder / "a file", {'x'});

  // Names are expected in byte order, capitals first, with files and folders mixed:
  // "Project.snake" precedes "notes.txt" because P is 0x50 and n is 0x6E. Appending "" to a path
  // adds a trailing separator, which must not change the answer. A kNoParentFolder refusal carries
  // the parent's path, not the chosen one.
  const struct {
    const char* name;
    fs::path chosen;
    SaveFolderState expected;
  } cases[] = {
      {"a new folder in one that exists", folder / "new", SaveFolderIsNew{}},
      {"a new folder, spelled with a trailing separator", folder / "new" / "", SaveFolderIsNew{}},
      {"an empty folder", folder / "empty", SaveFolderIsEmpty{}},
      {"a folder with files and a folder, named in order", folder / "full",
       SaveFolderHolds{{"Project.snake", "notes.txt", "shop.ccs", "town"}, 1}},
      {"a full folder, spelled with a trailing separator", folder / "full" / "",
       SaveFolderHolds{{"Project.snake", "notes.txt", "shop.ccs", "town"}, 1}},
      {"a file", folder / "a file", SaveFolderRefused{Refused::kNotAFolder, folder / "a file", {}}},
      {"two new levels: only the last is made", folder / "missing" / "new",
       SaveFolderRefused{Refused::kNoParentFolder, folder / "missing", {}}},
      {"a new folder under a file", folder / "a file" / "new",
       SaveFolderRefused{Refused::kNoParentFolder, folder / "a file", {}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LookAtSaveFolder(c.chosen), c.expected) << c.name;
  }
}

TEST(LookAtSaveFolder, AFolderThatCannotBeListedIsRefusedWithTheSystemsError) {
  testsupport::TemporaryFolder folder;
  const std::error_code denied = std::make_error_code(std::errc::permission_denied);
  const FolderLister refuse = [&denied](const fs::path&) -> FolderListing { return denied; };
  EXPECT_EQ(LookAtSaveFolder(folder.Path(), refuse),
            SaveFolderState(SaveFolderRefused{Refused::kUnlisted, folder.Path(), denied}));
}

}  // namespace
}  // namespace scriptjobs
