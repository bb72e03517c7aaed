// SPDX-License-Identifier: GPL-3.0-or-later
#include "tableeditor/batch_write.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "gametext/tests/support/disk_mishap_opener.h"
#include "gametext/tests/support/failing_byte_file.h"
#include "gametext/tests/support/recording_opener.h"
#include "gametext/tests/support/same_bytes_assertion.h"
#include "gametext/tests/support/smc_image_builder.h"
#include "gametext/tests/support/temporary_folder.h"
#include "tableeditor/entries_in_image.h"
#include "tableeditor/entry_batch.h"

namespace tableeditor {
namespace {

using testsupport::FailingByteFile;
using testsupport::SameBytes;
using testsupport::SmcImageBuilder;
using Bytes = std::vector<std::uint8_t>;

const SmcImageBuilder kImage;

// Four entries rewritten, in entry order, as a batch plans them.
std::vector<EntryWrite> FourWrites() {
  testsupport::MemoryByteFile image(kImage.Build(), testsupport::MemoryByteFile::Reads::kForget);
  gametext::CompressionTable table;
  gametext::ReadCompressionTable(image, table);
  const auto planned =
      PlanBatch({{1, 5, "ab"}, {2, 256, "cd"}, {3, 600, "ef"}, {4, 767, "gh"}}, table,
                FindEntriesThrough(image, gametext::kCompressionTableSize - 1));
  return std::get<std::vector<EntryWrite>>(planned);
}

Bytes AllWrittenBytes(const std::vector<EntryWrite>& writes) {
  Bytes bytes = kImage.Build();
  for (const EntryWrite& write : writes) {
    bytes = testsupport::WithRun(bytes, write.offset, write.newBytes);
  }
  return bytes;
}

TEST(WriteAllOrNothing, WritesEveryEntryThenFlushes) {
  const std::vector<EntryWrite> writes = FourWrites();
  FailingByteFile image(kImage.Build(), {});

  const BatchWriteOutcome outcome = WriteAllOrNothing(image, "in memory", writes);

  EXPECT_TRUE(std::holds_alternative<AllWritten>(outcome));
  EXPECT_TRUE(SameBytes(AllWrittenBytes(writes), image.Bytes()));
  EXPECT_EQ(image.Writes(), 4);
  EXPECT_EQ(image.Flushes(), 1);
}

// Whichever write fails, cut short half way, or the flush after them all, the
// image ends as it began.
TEST(WriteAllOrNothing, AFailedWriteOrFlushGivesEveryWrittenEntryItsOldBytesBack) {
  const std::vector<EntryWrite> writes = FourWrites();
  const Bytes before = kImage.Build();
  for (int failing = 1; failing <= 5; ++failing) {
    const bool flush = failing == 5;
    SCOPED_TRACE(flush ? "the flush" : "write " + std::to_string(failing));
    FailingByteFile::Failures failures;
    (flush ? failures.flushes : failures.writes).insert(flush ? 1 : failing);
    FailingByteFile image(before, failures);

    const BatchWriteOutcome outcome = WriteAllOrNothing(image, "in memory", writes);

    ASSERT_TRUE(std::holds_alternative<WritesUndone>(outcome));
    const auto& undone = std::get<WritesUndone>(outcome);
    EXPECT_EQ(std::get<gametext::FileError>(undone.fault).Number(),
              testsupport::DiskFullError().Number());
    EXPECT_EQ(undone.entriesUndone, static_cast<std::size_t>(flush ? 4 : failing));
    EXPECT_TRUE(SameBytes(before, image.Bytes()));
    EXPECT_EQ(image.Flushes(), flush ? 2 : 1) << "the old bytes are flushed too";
  }
}

// The same on a file on disk, where the writes wait in the stream's buffer
// until the flush: what the undo leaves is what another reader sees.
TEST(WriteAllOrNothing, AnImageOnDiskIsAsItWasAfterAnyFailedWriteOrFlush) {
  const std::vector<EntryWrite> writes = FourWrites();
  const Bytes before = kImage.Build();
  for (int failing = 1; failing <= 5; ++failing) {
    SCOPED_TRACE(failing);
    testsupport::TemporaryFolder folder;
    const auto path = kImage.WriteTo(folder / "game.smc");
    testsupport::RecordingOpener opener;
    const auto image = opener.Opener()(path, gametext::OpenMode::kReadWrite);
    int calls = 0;
    opener.Journal().beforeCall = [&](testsupport::FileCall call) {
      const bool counted = failing == 5 ? call == testsupport::FileCall::kFlush
                                        : call == testsupport::FileCall::kWrite;
      if (counted && ++calls == (failing == 5 ? 1 : failing)) {
        throw testsupport::DiskFullError();
      }
    };

    EXPECT_TRUE(std::holds_alternative<WritesUndone>(WriteAllOrNothing(*image, path, writes)));

    image->Close();
    EXPECT_TRUE(SameBytes(before, testsupport::ReadWholeFile(path)));
  }
}

TEST(WriteAllOrNothing, NamesTheEntriesLeftWithNewBytesWhenPuttingTheOldOnesBackFails) {
  const std::vector<EntryWrite> writes = FourWrites();
  const struct {
    const char* name;
    FailingByteFile::Failures failures;
    std::vector<std::size_t> mayHoldNewBytes;
  } cases[] = {
      // Three writes forward, the third failing; then the undo's second write.
      {"an undo write", {{3, 5}, {}, {}}, {256}},
      {"two undo writes", {{3, 4, 6}, {}, {}}, {5, 600}},
      // The flush of the undo: none of it may have reached the device.
      {"the undo's flush", {{2}, {1}, {}}, {5, 256}},
      {"the flush, then its undo's flush", {{}, {1, 2}, {}}, {5, 256, 600, 767}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FailingByteFile image(kImage.Build(), c.failures);

    const BatchWriteOutcome outcome = WriteAllOrNothing(image, "in memory", writes);

    ASSERT_TRUE(std::holds_alternative<WritesHalfUndone>(outcome));
    EXPECT_EQ(std::get<WritesHalfUndone>(outcome).mayHoldNewBytes, c.mayHoldNewBytes);
  }
}

#ifndef _WIN32
// Windows keeps the name of an open file, so it cannot be taken away.
TEST(WriteAllOrNothing, RefusesAnImageWhoseNameNowNamesAnotherFileBeforeWriting) {
  testsupport::TemporaryFolder folder;
  const auto path = kImage.WriteTo(folder / "game.smc");
  const auto image = gametext::OpenByteFile(path, gametext::OpenMode::kReadWrite);
  // A second name keeps the opened file to look at once its own name is gone.
  std::filesystem::create_hard_link(path, folder / "opened.smc");
  kImage.WriteTo(folder / "other.smc");
  std::filesystem::rename(folder / "other.smc", path);

  EXPECT_TRUE(std::holds_alternative<ImageReplaced>(WriteAllOrNothing(*image, path, FourWrites())));
  image->Close();
  EXPECT_TRUE(SameBytes(kImage.Build(), testsupport::ReadWholeFile(folder / "opened.smc")));
  EXPECT_TRUE(SameBytes(kImage.Build(), testsupport::ReadWholeFile(path)));
}

// The name is held against the open file right before the first write and
// again after the flush: taken before, nothing is written; taken while the
// bytes are on their way, they stay in the file that was opened, and the one
// the name names now is never touched.
TEST(WriteAllOrNothing, SaysWhenTheNameNamesAnotherFileBeforeOrAfterTheWrites) {
  using testsupport::MishapMoment;
  const std::vector<EntryWrite> writes = FourWrites();
  const struct {
    const char* name;
    MishapMoment moment;
    BatchWriteOutcome expected;
    Bytes opened;  // what the file that was opened holds after
  } cases[] = {
      {"before the first write", MishapMoment::kFirstNameCheck, ImageReplaced{}, kImage.Build()},
      {"as the first write begins", MishapMoment::kFirstWrite,
       ImageReplacedWhileWriting{{5, 256, 600, 767}}, AllWrittenBytes(writes)},
      {"as the flush begins", MishapMoment::kFlush, ImageReplacedWhileWriting{{5, 256, 600, 767}},
       AllWrittenBytes(writes)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TemporaryFolder folder;
    const auto path = kImage.WriteTo(folder / "game.smc");
    std::filesystem::create_hard_link(path, folder / "opened.smc");
    const Bytes other = SmcImageBuilder().EntryText(9, "other").Build();
    testsupport::WriteWholeFile(folder / "other.smc", other);
    const auto image = testsupport::OpenerWithMishap({folder / "other.smc", c.moment})(
        path, gametext::OpenMode::kReadWrite);

    const BatchWriteOutcome outcome = WriteAllOrNothing(*image, path, writes);

    EXPECT_EQ(outcome.index(), c.expected.index());
    if (const auto* replaced = std::get_if<ImageReplacedWhileWriting>(&outcome)) {
      EXPECT_EQ(*replaced, std::get<ImageReplacedWhileWriting>(c.expected));
    }
    image->Close();
    EXPECT_TRUE(SameBytes(c.opened, testsupport::ReadWholeFile(folder / "opened.smc")));
    EXPECT_TRUE(SameBytes(other, testsupport::ReadWholeFile(path)));
  }
}
#endif

}  // namespace
}  // namespace tableeditor
