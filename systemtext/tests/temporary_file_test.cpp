// SPDX-License-Identifier: GPL-3.0-or-later
#include "systemtext/temporary_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>

#include "gametext/file_error.h"
#include "gametext/tests/support/temporary_folder.h"

namespace {

using testsupport::TemporaryFolder;

// Checks TemporaryFile against a string holding the same bytes, then its failures: reading past
// the end, a folder that cannot hold it, and anything left behind. Each test works in a folder of
// its own, so they share no state. Failures must come as gametext::FileError, whose number is
// compared where it is the same on every system.
TEST(TemporaryFile, GivesBackWhatWasAppendedAtAnyOffset) {
  TemporaryFolder folder;
  systemtext::TemporaryFile file(folder.Path());
  std::string written;
  for (int piece = 0; piece < 50; ++piece) {
    // Sizes jump about, 0 for the first piece, 4985 for piece 5 and 982 for piece 6, so an empty
    // append is covered. Each piece has its own byte value, which shows up a misplaced one.
    const std::string bytes(static_cast<std::size_t>(piece * 997 % 5000), static_cast<char>(piece));
    file.Append(bytes);
    written += bytes;
  }
  ASSERT_EQ(file.Size(), written.size());
  for (const std::size_t offset : {std::size_t{0}, std::size_t{1}, written.size() / 3}) {
    // The last count reads exactly up to the end, which must not throw.
    for (const std::size_t count : {std::size_t{0}, std::size_t{1}, written.size() - offset}) {
      std::string read(count, '\0');
      file.ReadAt(offset, read);
      EXPECT_EQ(read, written.substr(offset, count)) << offset << " " << count;
    }
  }
}

TEST(TemporaryFile, ReadingPastItsEndIsAFileError) {
  TemporaryFolder folder;
  systemtext::TemporaryFile file(folder.Path());
  file.Append(std::string("abc"));
  std::string read(2, '\0');
  try {
    // One of the two bytes is there, so this fails on the second read, not the first.
    file.ReadAt(2, read);
    FAIL() << "read past the end";
  } catch (const gametext::FileError& error) {
    EXPECT_EQ(error.Number(), gametext::kFileEndsEarlyError);
  }
}

TEST(TemporaryFile, LeavesNothingInItsFolder) {
  TemporaryFolder folder;
  {
    systemtext::TemporaryFile file(folder.Path());
    file.Append(std::string(100, 'x'));
  }
  // The block above has closed the file by now, which is when Windows deletes it.
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST(TemporaryFile, AFolderThatCannotHoldItIsAFileError) {
  TemporaryFolder folder;
  const auto notAFolder = folder / "file";
  testsupport::WriteWholeFile(notAFolder, {'x'});
  const struct {
    std::filesystem::path folder;
    std::optional<int> errorNumber;
  } cases[] = {
      {folder / "missing", ENOENT},
      // Windows may name this one otherwise.
      {notAFolder, std::nullopt},
  };
  for (const auto& c : cases) {
    try {
      systemtext::TemporaryFile file(c.folder);
      // Unlike FAIL, this does not return, so the next case still runs.
      ADD_FAILURE() << "created in " << c.folder;
    } catch (const gametext::FileError& error) {
      if (c.errorNumber) {
        EXPECT_EQ(error.Number(), *c.errorNumber) << c.folder;
      }
    }
  }
}

}  // namespace
