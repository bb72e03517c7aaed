// SPDX-License-Identifier: GPL-3.0-or-later
#include "gametext/temporary_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <vector>

#include "gametext/file_error.h"
#include "gametext/tests/support/temporary_folder.h"

namespace gametext {
namespace {

using testsupport::TemporaryFolder;

// Follows a temporary file from its creation to its removal. Each test makes its TemporaryFolder
// first, so that a file made in it is destroyed before the folder is. Writes go through the file's
// own position and ReadBytesAt reads back from a given offset, while reading past the end, using a
// closed file and a folder that cannot hold the file must all surface as FileError.
TEST(TemporaryFile, GivesBackWhatWasWrittenAtAnyOffset) {
  TemporaryFolder folder;
  const auto file = CreateTemporaryFileIn(folder.Path());
  std::vector<std::uint8_t> written;
  for (int piece = 0; piece < 50; ++piece) {
    // The lengths jump about, from nothing for piece 0 to 982 bytes for piece 6 (5982 % 5000), and
    // each piece is filled with its own number, so that a misplaced one shows.
    const std::vector<std::uint8_t> bytes(static_cast<std::size_t>(piece * 997 % 5000),
                                          static_cast<std::uint8_t>(piece));
    file->Write(bytes);
    written.insert(written.end(), bytes.begin(), bytes.end());
  }
  ASSERT_EQ(file->Size(), written.size());
  for (const std::size_t offset : {std::size_t{0}, std::size_t{1}, written.size() / 3}) {
    // The last count reads exactly up to the end, which must not yet be an error.
    for (const std::size_t count : {std::size_t{0}, std::size_t{1}, written.size() - offset}) {
      const auto from = written.begin() + static_cast<std::ptrdiff_t>(offset);
      EXPECT_EQ(ReadBytesAt(*file, offset, count),
                std::vector<std::uint8_t>(from, from + static_cast<std::ptrdiff_t>(count)))
          << offset << " " << count;
    }
  }
}

TEST(TemporaryFile, WritesAtTheCurrentPositionAndGrowsOnlyPastItsEnd) {
  TemporaryFolder folder;
  const auto file = CreateTemporaryFileIn(folder.Path());
  file->Write(std::vector<std::uint8_t>{1, 2, 3, 4});
  file->Seek(1);
  file->Write(std::vector<std::uint8_t>{9, 9});
  // Two bytes from offset 1 end at 3, inside the four already there, so the size stays.
  EXPECT_EQ(file->Position(), 3u);
  EXPECT_EQ(file->Size(), 4u);
  file->Seek(3);
  // The 7 replaces the 4 at offset 3 and the 8 falls past the end, so the size grows by one only.
  file->Write(std::vector<std::uint8_t>{7, 8});
  EXPECT_EQ(file->Size(), 5u);
  EXPECT_EQ(ReadBytesAt(*file, 0, 5), (std::vector<std::uint8_t>{1, 9, 9, 7, 8}));
}

TEST(TemporaryFile, ReadingPastItsEndIsAFileError) {
  TemporaryFolder folder;
  const auto file = CreateTemporaryFileIn(folder.Path());
  file->Write(std::vector<std::uint8_t>{'a', 'b', 'c'});
  try {
    // Byte 2 exists and byte 3 does not; the message names the first missing offset, not the one
    // where the read began.
    ReadBytesAt(*file, 2, 2);
    FAIL() << "read past the end";
  } catch (const FileError& error) {
    EXPECT_EQ(error.Number(), kFileEndsEarlyError);
    EXPECT_EQ(error.Description(), "The file is too short: it ends before file offset 0x3.");
  }
}

TEST(TemporaryFile, AClosedFileRefusesToBeUsed) {
  TemporaryFolder folder;
  const auto file = CreateTemporaryFileIn(folder.Path());
  file->Write(std::vector<std::uint8_t>{1});
  file->Close();
  // Closing twice must be harmless.
  file->Close();
  try {
    file->Write(std::vector<std::uint8_t>{2});
    FAIL() << "wrote to a closed file";
  } catch (const FileError& error) {
    EXPECT_EQ(error.Number(), EBADF);
  }
  EXPECT_THROW(ReadBytesAt(*file, 0, 1), FileError);
}

TEST(TemporaryFile, LeavesNothingInItsFolder) {
  // The first file goes by its destructor alone, the second is closed before that; neither way may
  // leave a name in the folder.
  TemporaryFolder folder;
  {
    const auto file = CreateTemporaryFileIn(folder.Path());
    file->Write(std::vector<std::uint8_t>(100, 'x'));
  }
  {
    const auto file = CreateTemporaryFileIn(folder.Path());
    file->Write(std::vector<std::uint8_t>(100, 'x'));
    file->Close();
  }
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST(TemporaryFile, AFolderThatCannotHoldItIsAFileError) {
  TemporaryFolder folder;
  const auto notAFolder = folder / "file";
  testsupport::WriteWholeFile(notAFolder, {'x'});
  const struct {
    std::filesystem::path folder;
    // Without a number, any FileError will do.
    std::optional<int> errorNumber;
  } cases[] = {
      {folder / "missing", ENOENT},
      // Windows may name this one otherwise.
      {notAFolder, std::nullopt},
  };
  for (const auto& c : cases) {
    try {
      CreateTemporaryFileIn(c.folder);
      // Unlike FAIL, this does not leave the test, so the next case still runs.
      ADD_FAILURE() << "created in " << c.folder;
    } catch (const FileError& error) {
      if (c.errorNumber) {
        EXPECT_EQ(error.Number(), *c.errorNumber) << c.folder;
      }
    }
  }
}

}  // namespace
}  // namespace gametext
