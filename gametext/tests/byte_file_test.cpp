// SPDX-License-Identifier: GPL-3.0-or-later
#include "gametext/byte_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <span>
#include <system_error>
#include <utility>
#include <vector>

#ifdef _WIN32
#include "platform/windows_api.h"
#endif

#include "gametext/file_error.h"
#include "gametext/tests/support/folder_error.h"
#include "gametext/tests/support/memory_byte_file.h"
#include "gametext/tests/support/recording_opener.h"
#include "gametext/tests/support/temporary_folder.h"

namespace gametext {
namespace {

using testsupport::kFolderError;
using testsupport::ReadWholeFile;
using testsupport::TemporaryFolder;
using testsupport::WriteWholeFile;

// Tests ByteFile as OpenByteFile opens it on real files, and the helpers that read a byte, a run
// or a whole file. Tests of failures go through CaughtFileError, which runs an action and hands
// back the FileError it threw, so that number and wording can both be compared. When nothing is
// thrown it marks the test as failed and returns an error numbered 0, and the test runs on; an
// exception of another type passes through. The Windows part takes a second handle on the file to
// provoke sharing and locking failures.
template <typename Action>
FileError CaughtFileError(Action action) {
  try {
    action();
  } catch (const FileError& error) {
    return error;
  }
  ADD_FAILURE() << "no FileError was thrown";
  return FileError(0, "");
}

TEST(ByteFile, AMissingFileFailsWithTheSystemsErrorAndIsNeverCreated) {
  TemporaryFolder folder;
  const auto missing = folder / "missing.smc";
  // Reading and writing must not create the file either, so its absence is checked after each
  // mode.
  for (const OpenMode mode : {OpenMode::kRead, OpenMode::kReadWrite}) {
    const FileError error = CaughtFileError([&] { OpenByteFile(missing, mode); });
    EXPECT_EQ(error.Number(), ENOENT);
    EXPECT_EQ(error.Description(), std::generic_category().message(ENOENT));
    EXPECT_FALSE(std::filesystem::exists(missing));
  }
}

TEST(ByteFile, CreatingANewFileNeverOpensOneThatExists) {
  TemporaryFolder folder;
  const auto created = folder / "new.bak";
  {
    // The block ends this object's life before the file is opened again by its path.
    const auto file = OpenByteFile(created, OpenMode::kCreateNew);
    EXPECT_EQ(file->Size(), 0u);
    file->Write(std::vector<std::uint8_t>{7, 8, 9});
    // The write left the position at 3; going back to offset 1 shows that a newly created file can
    // be read as well as written through the same object.
    EXPECT_EQ(ReadBytesAt(*file, 1, 2), (std::vector<std::uint8_t>{8, 9}));
    file->Flush();
    file->Close();
  }
  EXPECT_EQ(ReadWholeFile(created), (std::vector<std::uint8_t>{7, 8, 9}));

  const FileError error = CaughtFileError([&] { OpenByteFile(created, OpenMode::kCreateNew); });
  EXPECT_EQ(error.Number(), EEXIST);
  // The refused open must not have emptied the file on its way to failing.
  EXPECT_EQ(ReadWholeFile(created), (std::vector<std::uint8_t>{7, 8, 9}));
}

TEST(ByteFile, ReadsAtPositionsAndAtTheCurrentPosition) {
  TemporaryFolder folder;
  WriteWholeFile(folder / "f", {10, 11, 12, 13, 14, 15});
  const auto file = OpenByteFile(folder / "f", OpenMode::kRead);
  // Offset 2 holds 12, and the read leaves the position at 3, where ReadByte then takes 13 without
  // a seek.
  EXPECT_EQ(ReadByteAt(*file, 2), 12);
  EXPECT_EQ(file->Position(), 3u);
  EXPECT_EQ(ReadByte(*file), 13);
  EXPECT_EQ(ReadBytesAt(*file, 0, 2), (std::vector<std::uint8_t>{10, 11}));
  // The read before ended at position 2, so these four bytes reach exactly to the end of the six,
  // which is not yet a read past it.
  EXPECT_EQ(ReadBytes(*file, 4), (std::vector<std::uint8_t>{12, 13, 14, 15}));
}

TEST(ByteFile, AReadPastTheEndSaysWhereTheFileEnds) {
  TemporaryFolder folder;
  WriteWholeFile(folder / "f", {1, 2, 3});
  const auto file = OpenByteFile(folder / "f", OpenMode::kRead);
  // The offset reported is the later of the file's end and the read's start. Five bytes from
  // offset 1 run out at 0x3, while a read that starts at 0x8BE3D, far behind the end, names
  // 0x8BE3D.
  const struct {
    std::uint64_t offset;
    std::size_t count;
    const char* description;
  } cases[] = {
      {3, 1, "The file is too short: it ends before file offset 0x3."},
      {1, 5, "The file is too short: it ends before file offset 0x3."},
      {0x8BE3D, 1, "The file is too short: it ends before file offset 0x8BE3D."},
  };
  for (const auto& c : cases) {
    const FileError error = CaughtFileError([&] { ReadBytesAt(*file, c.offset, c.count); });
    EXPECT_EQ(error.Number(), kFileEndsEarlyError);
    EXPECT_EQ(error.Description(), c.description);
  }
}

TEST(ByteFile, WritesAtTheCurrentPositionAfterAReadWithoutChangingTheSize) {
  TemporaryFolder folder;
  WriteWholeFile(folder / "f", {1, 2, 3, 4, 5, 6});
  {
    const auto file = OpenByteFile(folder / "f", OpenMode::kReadWrite);
    // Leaves the position at 2, so the write replaces the bytes 3 and 4 and ends at 4. No Seek
    // stands between the read, the write and the next read: changing direction must work without
    // one.
    ReadBytesAt(*file, 0, 2);
    const std::uint8_t run[] = {0xA, 0xB};
    file->Write(run);
    EXPECT_EQ(file->Position(), 4u);
    EXPECT_EQ(ReadByte(*file), 5);
    file->Flush();
    file->Close();
  }
  EXPECT_EQ(ReadWholeFile(folder / "f"), (std::vector<std::uint8_t>{1, 2, 0xA, 0xB, 5, 6}));
}

TEST(ByteFile, AFileOpenedForReadingRefusesToWrite) {
  TemporaryFolder folder;
  WriteWholeFile(folder / "f", {1, 2, 3});
  const auto file = OpenByteFile(folder / "f", OpenMode::kRead);
  const std::uint8_t run[] = {9};
  // The refusal may come from Write or only from Flush, so both stand in the one statement that
  // has to throw.
  EXPECT_THROW(
      {
        file->Write(run);
        file->Flush();
      },
      FileError);
  EXPECT_EQ(ReadWholeFile(folder / "f"), (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST(ByteFile, AFolderFailsWithTheSystemsError) {
  TemporaryFolder folder;
  const FileError readWrite =
      CaughtFileError([&] { OpenByteFile(folder.Path(), OpenMode::kReadWrite); });
  EXPECT_EQ(readWrite.Number(), kFolderError);
  // Some systems, POSIX ones among them, open a folder for reading and fail only at the first
  // read, so the action includes a read and either moment counts.
  const FileError read = CaughtFileError([&] {
    const auto file = OpenByteFile(folder.Path(), OpenMode::kRead);
    ReadByteAt(*file, 0);
  });
  EXPECT_EQ(read.Number(), kFolderError);
  EXPECT_EQ(read.Description(), std::generic_category().message(kFolderError));
}

#ifdef _WIN32
// Another program's hold on a file, as Windows lets one take it.
class ForeignHandle {
 public:
  // `share` is what other handles may still do with the file while this one is open: 0 lets nobody
  // else open it.
  ForeignHandle(const std::filesystem::path& file, DWORD share)
      : handle_(CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, share, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  // A copy would close the same handle a second time.
  ForeignHandle(const ForeignHandle&) = delete;
  ForeignHandle& operator=(const ForeignHandle&) = delete;
  ~ForeignHandle() { CloseHandle(handle_); }
  HANDLE Get() const { return handle_; }

 private:
  HANDLE handle_;
};

constexpr const char* kInUse = "The file is in use by another program.";

TEST(ByteFile, AFileAnotherProgramHoldsUnsharedIsRefusedWithAClearMessage) {
  TemporaryFolder folder;
  WriteWholeFile(folder / "f", {1, 2, 3});
  {
    // Its block ends before the file is read back below, which this hold would otherwise refuse
    // too.
    const ForeignHandle holder(folder / "f", 0);
    ASSERT_NE(holder.Get(), INVALID_HANDLE_VALUE);
    for (const OpenMode mode : {OpenMode::kRead, OpenMode::kReadWrite}) {
      const FileError error = CaughtFileError([&] { OpenByteFile(folder / "f", mode); });
      EXPECT_EQ(error.Number(), EACCES);
      EXPECT_EQ(error.Description(), kInUse);
    }
  }
  EXPECT_EQ(ReadWholeFile(folder / "f"), (std::vector<std::uint8_t>{1, 2, 3}));
}

// Wine's ntdll.dll exports this function and that of Windows does not, so finding it tells the two
// apart.
bool RunsUnderWine() {
  return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

TEST(ByteFile, BytesAnotherProgramLockedAreNotWritten) {
  if (RunsUnderWine()) {
    GTEST_SKIP() << "wine does not hold other handles' writes to byte-range locks";
  }
  TemporaryFolder folder;
  WriteWholeFile(folder / "f", {1, 2, 3, 4});
  // Sharing both reads and writes lets the open below succeed, so that the byte lock alone stands
  // in the way.
  const ForeignHandle holder(folder / "f", FILE_SHARE_READ | FILE_SHARE_WRITE);
  ASSERT_NE(holder.Get(), INVALID_HANDLE_VALUE);
  // Locks four bytes from offset 0, the whole file; the write below touches offsets 1 and 2.
  ASSERT_TRUE(LockFile(holder.Get(), 0, 0, 4, 0));
  const FileError error = CaughtFileError([&] {
    const auto file = OpenByteFile(folder / "f", OpenMode::kReadWrite);
    file->Seek(1);
    const std::uint8_t run[] = {9, 9};
    file->Write(run);
    file->Flush();
  });
  EXPECT_EQ(error.Description(), kInUse);
  // The lock is exclusive and bars reads through other handles as well, so it has to go before the
  // file is read back.
  UnlockFile(holder.Get(), 0, 0, 4, 0);
  EXPECT_EQ(ReadWholeFile(folder / "f"), (std::vector<std::uint8_t>{1, 2, 3, 4}));
}
#endif

// A file that gives its size as 0, as a pipe or a device does.
class SizelessFile final : public ByteFile {
 public:
  explicit SizelessFile(std::vector<std::uint8_t> bytes)
      : file_(std::move(bytes), testsupport::MemoryByteFile::Reads::kForget) {}

  void Seek(std::uint64_t offset) override { file_.Seek(offset); }
  std::uint64_t Position() const override { return file_.Position(); }
  // Disagrees with what ReadSome delivers, so a reader that relied on the size would come back
  // with nothing.
  std::uint64_t Size() override { return 0; }
  std::size_t ReadSome(std::span<std::uint8_t> buffer) override { return file_.ReadSome(buffer); }
  void Write(std::span<const std::uint8_t> bytes) override { file_.Write(bytes); }
  void Flush() override {}
  void Close() override {}

 private:
  testsupport::MemoryByteFile file_;
};

TEST(ByteFile, AWholeFileIsReadToItsEndAndClosed) {
  TemporaryFolder folder;
  // More than one block of a read, and no whole number of them.
  std::vector<std::uint8_t> bytes(200003);
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    // The second term moves the pattern on by one every 256 bytes: offset 0 holds 0 and offset 256
    // holds 1. Without it each stretch of 256 would be the same, and bytes shifted by that much
    // would go unnoticed.
    bytes[at] = static_cast<std::uint8_t>(at * 7 + at / 256);
  }
  WriteWholeFile(folder / "big.bin", bytes);
  WriteWholeFile(folder / "empty.bin", {});
  testsupport::RecordingOpener recording;
  EXPECT_EQ(ReadFileBytes(folder / "big.bin", recording.Opener()), bytes);
  EXPECT_EQ(recording.Journal().Count(testsupport::FileCall::kOpenRead), 1);
  EXPECT_EQ(recording.Journal().Count(testsupport::FileCall::kClose), 1);
  // One open and one close, with nothing left open, show that the reader closes the file itself.
  EXPECT_EQ(recording.Journal().openFiles, 0);
  EXPECT_TRUE(ReadFileBytes(folder / "empty.bin").empty());

  // Ignores the path and the mode, so the name "any" below needs no file behind it.
  const ByteFileOpener sizeless = [&](const std::filesystem::path&, OpenMode) {
    return std::unique_ptr<ByteFile>(std::make_unique<SizelessFile>(bytes));
  };
  // Passes only if reading goes on until the file gives no more bytes, whatever its size says.
  EXPECT_EQ(ReadFileBytes(folder / "any", sizeless), bytes);

  EXPECT_EQ(CaughtFileError([&] { ReadFileBytes(folder / "none.bin"); }).Number(), ENOENT);
  EXPECT_FALSE(std::filesystem::exists(folder / "none.bin"));
}

}  // namespace
}  // namespace gametext
