// SPDX-License-Identifier: GPL-3.0-or-later
#include "gametext/compression_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "gametext/file_error.h"
#include "gametext/rom_layout.h"
#include "gametext/tests/support/folder_error.h"
#include "gametext/tests/support/memory_byte_file.h"
#include "gametext/tests/support/smc_image_builder.h"
#include "gametext/tests/support/temporary_folder.h"

namespace gametext {
namespace {

using testsupport::MemoryByteFile;
using testsupport::ReadWholeFile;
using testsupport::SmcImageBuilder;
using testsupport::TemporaryFolder;
using testsupport::WriteWholeFile;

// Checks reading an image's dictionary into a table of 768 texts, from files on disk and from
// images in memory. A builder makes the image and also says what table to expect, so that each
// read is held against the bytes laid down. Tables are often filled with leftover text first,
// since a reader that skips an entry would otherwise go unnoticed. The later tests cut images
// short or pass odd files, and check the error together with what the table holds after it.
CompressionTable FilledTable(const std::string& text) {
  CompressionTable table;
  table.fill(text);
  return table;
}

TEST(ReadCompressionTable, ReadsAllEntriesOfAnImageOnDisk) {
  TemporaryFolder folder;
  // The builder is kept after the image is written, because it also gives the expected table and
  // offsets. Entries that are not set hold "e" and their number, as "e4" shows below.
  const SmcImageBuilder builder = SmcImageBuilder()
                                      .EntryText(1, " in the ")
                                      .Entry(2, {})
                                      .Entry(3, {0x71, 0x5D, 0x72})
                                      .EntryText(767, "spi");
  const auto path = builder.WriteTo(folder / "game.smc");
  const auto before = ReadWholeFile(path);
  const auto modified = std::filesystem::last_write_time(path);

  CompressionTable table = FilledTable("stale");
  {
    // The block closes the image before its bytes and its modification time are compared with
    // those taken earlier.
    const auto image = OpenByteFile(path, OpenMode::kRead);
    ReadCompressionTable(*image, table);
    // The offset of entry 768 is the one just behind the last terminator. The reader must leave
    // the file there, whatever amounts it reads at a time.
    EXPECT_EQ(image->Position(), builder.EntryOffset(gametext::kCompressionTableSize));
  }

  EXPECT_EQ(table, builder.ExpectedTable());
  EXPECT_EQ(table[0], " ");
  EXPECT_EQ(table[1], " in the ");
  EXPECT_EQ(table[2], "");
  EXPECT_EQ(table[3], "A-B");
  EXPECT_EQ(table[4], "e4");
  EXPECT_EQ(table[767], "spi");
  EXPECT_EQ(ReadWholeFile(path), before);
  EXPECT_EQ(std::filesystem::last_write_time(path), modified);
}

TEST(ReadCompressionTable, IgnoresTheByteBeforeTheDictionaryAndDropsUnreadableBytes) {
  // A zero in front of the dictionary looks like a terminator. A reader that started one byte
  // early would take it for an empty entry 0 and shift the others by one, which the check of entry
  // 0 catches.
  const SmcImageBuilder builder =
      SmcImageBuilder().ByteBeforeDictionary(0x00).Entry(5, {0x13, 0x5A, 0x8B, 0xFF, 0x91, 0x6F});
  MemoryByteFile file(builder.Build());
  CompressionTable table;
  ReadCompressionTable(file, table);
  EXPECT_EQ(table[0], " ");
  // Six bytes give four characters: 0x8B and 0xFF have none and are dropped, while the bytes
  // around them stay in order.
  EXPECT_EQ(table[5], "/#a?");
  EXPECT_TRUE(table.holdsUnreadableByte[5]);
  // Entry 5 holds two unreadable bytes but sets one flag, and no other entry sets any.
  EXPECT_EQ(table.holdsUnreadableByte.count(), 1U);
  EXPECT_EQ(table, builder.ExpectedTable());
}

TEST(ReadCompressionTable, GivesTheBytesEachEntryTakesFromTheSameWalk) {
  // An unreadable byte counts in the size, though not in the text.
  const SmcImageBuilder builder = SmcImageBuilder()
                                      .Entry(2, {})
                                      .Entry(5, {0x13, 0x5A, 0x8B, 0xFF, 0x91, 0x6F})
                                      .Entry(767, std::vector<GameByte>(40, 0x91));
  MemoryByteFile file(builder.Build());
  CompressionTable table;
  EntrySizes sizes;
  ReadCompressionTable(file, table, sizes);
  EXPECT_EQ(table, builder.ExpectedTable());
  for (std::size_t index = 0; index < kCompressionTableSize; ++index) {
    // The distance between two entry starts includes the terminator, hence the 1 taken off. Entry
    // 5 has six bytes and a terminator, so its next entry starts 7 further on and its size is 6.
    EXPECT_EQ(sizes[index], builder.EntryOffset(index + 1) - builder.EntryOffset(index) - 1)
        << index;
  }
  EXPECT_EQ(sizes[2], 0u);
  EXPECT_EQ(sizes[5], 6u);
  EXPECT_EQ(sizes[767], 40u);
}

// Both images are read into the same table object. A flag left over from the first would mark
// entry 9 of the second, whose bytes are all readable.
TEST(ReadCompressionTable, ARereadForgetsWhichEntriesHeldUnreadableBytes) {
  CompressionTable table;
  MemoryByteFile unreadable(SmcImageBuilder().Entry(9, {0x8B}).Build());
  ReadCompressionTable(unreadable, table);
  ASSERT_TRUE(table.holdsUnreadableByte[9]);
  MemoryByteFile plain(SmcImageBuilder().Build());
  ReadCompressionTable(plain, table);
  EXPECT_TRUE(table.holdsUnreadableByte.none());
}

TEST(ReadCompressionTable, ReadingTwiceGivesTheSameTable) {
  MemoryByteFile file(SmcImageBuilder().Build());
  CompressionTable first;
  CompressionTable second = FilledTable("x");
  ReadCompressionTable(file, first);
  // The first read has moved the file to the end of the dictionary, so this one works only if the
  // reader seeks to the start itself.
  ReadCompressionTable(file, second);
  EXPECT_EQ(first, second);
}

TEST(ReadCompressionTable, AFileThatEndsEarlyKeepsWhatWasReadAndSaysHowMuch) {
  const SmcImageBuilder builder;
  const auto image = builder.Build();
  const struct {
    // An entry counts as read once its terminator has been seen. One byte into the dictionary,
    // entry 0 has its text " " but no terminator, so the count is 0. Two bytes into entry 10, the
    // text is "e1" of "e10" and entries 0 to 9 are counted. With just the last terminator missing,
    // "e767" is whole and the count is still 767.
    std::uint64_t size;
    std::size_t entriesRead;
    std::string lastText;  // the entry under way, with its part read
  } cases[] = {
      {0, 0, ""},
      {1, 0, ""},
      {kByteBeforeDictionaryOffset, 0, ""},
      {kDictionaryOffset, 0, ""},
      {kDictionaryOffset + 1, 0, " "},
      {builder.EntryOffset(10) + 2, 10, "e1"},
      {builder.EntryOffset(767) + 1, 767, "e"},
      {builder.EntryOffset(768) - 1, 767, "e767"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    MemoryByteFile file(std::vector<std::uint8_t>(
        image.begin(), image.begin() + static_cast<std::ptrdiff_t>(c.size)));
    CompressionTable table = FilledTable("stale");
    EntrySizes sizes;
    // No entry here is 99 bytes long, so a size the reader fails to reset shows up below.
    sizes.fill(99);
    try {
      ReadCompressionTable(file, table, sizes);
      ADD_FAILURE() << "the short file was read without an error";
    } catch (const FileError& error) {
      EXPECT_EQ(error.Number(), kFileEndsEarlyError);
      // The original windows' words, and our own.
      EXPECT_EQ(error.Description(), "The file ends before the compression table is complete: " +
                                         std::to_string(c.entriesRead) +
                                         " of 768 entries were read.");
      EXPECT_EQ(error.OwnDescription(), "The file ends before the dictionary is complete: " +
                                            std::to_string(c.entriesRead) +
                                            " of 768 entries were read.");
      EXPECT_EQ(error.Source(), FileErrorSource::kFileLayer);
    }
    // The table falls into three parts: the entries read to their terminator, the one under way
    // with the text it had so far, and the rest, which must be cleared of "stale".
    const CompressionTable expected = builder.ExpectedTable();
    for (std::size_t index = 0; index < kCompressionTableSize; ++index) {
      if (index < c.entriesRead) {
        EXPECT_EQ(table[index], expected[index]) << index;
      } else if (index == c.entriesRead) {
        EXPECT_EQ(table[index], c.lastText) << index;
      } else {
        EXPECT_EQ(table[index], "") << index;
      }
      if (index < c.entriesRead) {
        // The text's length serves as the size because the default entries have one character for
        // each byte. An entry without its terminator has no size, even when part of its text is
        // kept.
        EXPECT_EQ(sizes[index], expected[index].size()) << index;
      } else {
        EXPECT_EQ(sizes[index], std::nullopt) << index;
      }
    }
    // No read may reach the end of the cut file or go past it. For the empty file this means that
    // no offset is recorded at all.
    for (const std::uint64_t offset : file.OffsetsRead()) {
      EXPECT_LT(offset, c.size);
    }
  }
}

TEST(ReadCompressionTable, OddFilesEndInAnErrorAndAreNotChanged) {
  TemporaryFolder folder;
  WriteWholeFile(folder / "empty.smc", {});
  WriteWholeFile(folder / "one.smc", {0x00});
  // Without a single 0x00 there is no terminator, so entry 0 runs on to the end of the file and
  // none is completed.
  WriteWholeFile(folder / "ff.smc", std::vector<std::uint8_t>(3 * 1024 * 1024, 0xFF));
  const struct {
    std::filesystem::path path;
    int number;
  } cases[] = {
      {folder / "empty.smc", kFileEndsEarlyError},
      {folder / "one.smc", kFileEndsEarlyError},
      {folder / "ff.smc", kFileEndsEarlyError},
      {folder.Path(), testsupport::kFolderError},
      {folder / "missing.smc", ENOENT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.string());
    const bool isFile = std::filesystem::is_regular_file(c.path);
    const auto before = isFile ? ReadWholeFile(c.path) : std::vector<std::uint8_t>{};
    // The table stands outside the try block so that it can be looked at after the error.
    CompressionTable table;
    try {
      // Opening is inside the try block too, since a missing file or a folder may fail before
      // anything is read.
      const auto image = OpenByteFile(c.path, OpenMode::kRead);
      ReadCompressionTable(*image, table);
      ADD_FAILURE() << "no error";
    } catch (const FileError& error) {
      EXPECT_EQ(error.Number(), c.number);
      EXPECT_FALSE(error.Description().empty());
    }
    if (isFile) {
      EXPECT_EQ(ReadWholeFile(c.path), before);
    }
    // 3 MiB of 0xFF is all entry 0, which then holds unreadable bytes.
    EXPECT_TRUE(std::all_of(table.begin(), table.end(),
                            [](const std::string& text) { return text.empty(); }));
  }
  // Opening for reading must not create the file it fails to find.
  EXPECT_FALSE(std::filesystem::exists(folder / "missing.smc"));
}

}  // namespace
}  // namespace gametext
