// SPDX-License-Identifier: GPL-3.0-or-later
#include "tableeditor/checked_batch_write.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>

#include "gametext/tests/support/failing_byte_file.h"
#include "gametext/tests/support/memory_byte_file.h"
#include "gametext/tests/support/same_bytes_assertion.h"
#include "gametext/tests/support/smc_image_builder.h"
#include "tableeditor/entries_in_image.h"
#include "tableeditor/entry_batch.h"

namespace tableeditor {
namespace {

using testsupport::FailingByteFile;
using testsupport::SameBytes;
using testsupport::SmcImageBuilder;
using Bytes = std::vector<std::uint8_t>;

const SmcImageBuilder kImage;

// Entries 5, 256, 600 and 767 rewritten, in entry order, as a batch plans them.
std::vector<EntryWrite> FourWrites(const gametext::CompressionTable& table) {
  testsupport::MemoryByteFile image(kImage.Build(), testsupport::MemoryByteFile::Reads::kForget);
  const auto planned =
      PlanBatch({{1, 5, "ab"}, {2, 256, "cd"}, {3, 600, "ef"}, {4, 767, "gh"}}, table,
                FindEntriesThrough(image, gametext::kCompressionTableSize - 1));
  return std::get<std::vector<EntryWrite>>(planned);
}

// A file that takes a write short and says nothing gives its entry back
// otherwise than written: every entry gets its old bytes back as after a
// failed write, and the dictionary is read again to see it. Writes 1 to 4 go
// forward, 5 to 8 put the old bytes back; flush 2 is the undo's.
TEST(WriteAndReadBack, AnEntryThatReadsBackOtherwiseIsUndoneLikeAFailedWrite) {
  const gametext::CompressionTable table = kImage.ExpectedTable();
  const std::vector<EntryWrite> writes = FourWrites(table);
  const Bytes before = kImage.Build();
  const struct {
    const char* name;
    FailingByteFile::Failures failures;
    std::size_t notAsWritten;  // the entry of the short forward write
    bool undone;
    std::optional<int> undoError;
    std::vector<std::size_t> named;  // entriesUndone's count, or mayHoldNewBytes
  } cases[] = {
      {"a short write, all put back", {{}, {}, {2}}, 256, true, std::nullopt, {5, 256, 600, 767}},
      {"the short write's own entry put back short too",
       {{}, {}, {2, 6}},
       256,
       true,
       std::nullopt,
       {5, 256, 600, 767}},
      {"an undo write fails", {{7}, {}, {2}}, 256, false, ENOSPC, {600}},
      {"an undo write is short too", {{}, {}, {2, 7}}, 256, false, std::nullopt, {600}},
      {"the undo's flush fails", {{}, {2}, {4}}, 767, false, ENOSPC, {5, 256, 600, 767}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FailingByteFile image(before, c.failures);

    const CheckedWriteOutcome outcome = WriteAndReadBack(image, "in memory", table, writes);

    const NotAsWritten found{{c.notAsWritten}};
    if (c.undone) {
      ASSERT_TRUE(std::holds_alternative<WritesUndone>(outcome));
      const auto& undone = std::get<WritesUndone>(outcome);
      EXPECT_EQ(std::get<NotAsWritten>(undone.fault), found);
      EXPECT_EQ(undone.entriesUndone, c.named.size());
      EXPECT_TRUE(SameBytes(before, image.Bytes()));
    } else {
      ASSERT_TRUE(std::holds_alternative<WritesHalfUndone>(outcome));
      const auto& halfUndone = std::get<WritesHalfUndone>(outcome);
      EXPECT_EQ(std::get<NotAsWritten>(halfUndone.fault), found);
      EXPECT_EQ(halfUndone.undoError.has_value(), c.undoError.has_value());
      if (halfUndone.undoError && c.undoError) {
        EXPECT_EQ(halfUndone.undoError->Number(), *c.undoError);
      }
      EXPECT_EQ(halfUndone.mayHoldNewBytes, c.named);
    }
    EXPECT_EQ(image.Writes(), 8);
  }
}

// After a failed write too, the image is only said to be as it was once it
// reads so: write 3 fails, and the undo of entry 5 (write 4) is taken short.
TEST(WriteAndReadBack, AFailedWriteIsUndoneOnlyWhenTheDictionaryReadsAsItWas) {
  const gametext::CompressionTable table = kImage.ExpectedTable();
  const std::vector<EntryWrite> writes = FourWrites(table);
  FailingByteFile image(kImage.Build(), {{3}, {}, {4}});

  const CheckedWriteOutcome outcome = WriteAndReadBack(image, "in memory", table, writes);

  ASSERT_TRUE(std::holds_alternative<WritesHalfUndone>(outcome));
  const auto& halfUndone = std::get<WritesHalfUndone>(outcome);
  EXPECT_EQ(std::get<gametext::FileError>(halfUndone.fault).Number(), ENOSPC);
  EXPECT_FALSE(halfUndone.undoError.has_value());
  EXPECT_EQ(halfUndone.mayHoldNewBytes, std::vector<std::size_t>{5});
}

TEST(WriteAndReadBack, EntriesThatReadAsWrittenStayWritten) {
  const gametext::CompressionTable table = kImage.ExpectedTable();
  const std::vector<EntryWrite> writes = FourWrites(table);
  FailingByteFile image(kImage.Build(), {});

  EXPECT_TRUE(
      std::holds_alternative<AllWritten>(WriteAndReadBack(image, "in memory", table, writes)));
  EXPECT_EQ(image.Writes(), 4);
  gametext::CompressionTable read;
  gametext::ReadCompressionTable(image, read);
  EXPECT_EQ(read[600], "ef  ");
}

}  // namespace
}  // namespace tableeditor
