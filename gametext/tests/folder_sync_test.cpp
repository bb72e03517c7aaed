// SPDX-License-Identifier: GPL-3.0-or-later
#include "gametext/folder_sync.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "gametext/tests/support/temporary_folder.h"

namespace gametext {
namespace {

using testsupport::TemporaryFolder;

// Flushes folders to disk and checks the optional error that comes back, where an empty result
// means success. An empty path stands for the current folder.
TEST(SyncFolder, FlushesAFolderAndTheCurrentOne) {
  TemporaryFolder folder;
  EXPECT_FALSE(SyncFolder(folder.Path()));
  EXPECT_FALSE(SyncFolder({}));
}

#ifndef _WIN32
TEST(SyncFolder, NamesWhyAFolderCouldNotBeFlushed) {
  TemporaryFolder folder;
  testsupport::WriteWholeFile(folder / "file", {1});
  // A path that does not exist and one that is a plain file must give different error numbers.
  for (const auto& [path, number] :
       {std::pair{folder / "missing", ENOENT}, std::pair{folder / "file", ENOTDIR}}) {
    const auto failure = SyncFolder(path);
    ASSERT_TRUE(failure) << path;
    EXPECT_EQ(failure->Number(), number) << path;
  }
}
#endif

}  // namespace
}  // namespace gametext
