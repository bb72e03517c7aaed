// SPDX-License-Identifier: GPL-3.0-or-later
#include "tableeditor/checked_batch_write.h"

#include "tableeditor/entry_batch.h"
#include "tableeditor/read_back_check.h"

namespace tableeditor {
namespace {

CheckedWriteOutcome AsChecked(BatchWriteOutcome outcome) {
  return std::visit([](auto&& step) -> CheckedWriteOutcome { return std::move(step); },
                    std::move(outcome));
}

// An undo is only said to have put the image back once the dictionary reads
// as it was: a file that gave other bytes back may take the old ones short
// too.
CheckedWriteOutcome ReadUndoneBack(gametext::ByteFile& image,
                                   const gametext::CompressionTable& table,
                                   const std::vector<EntryWrite>& writes, WritesUndone undone) {
  std::vector<std::size_t> notAsBefore;
  try {
    notAsBefore = EntriesNotAsExpected(image, table);
  } catch (const gametext::FileError& error) {
    std::vector<std::size_t> unchecked;
    for (std::size_t at = 0; at < undone.entriesUndone; ++at) {
      unchecked.push_back(writes[at].index);
    }
    return WritesHalfUndone{std::move(undone.fault), error, std::move(unchecked)};
  }
  if (!notAsBefore.empty()) {
    return WritesHalfUndone{std::move(undone.fault), std::nullopt, std::move(notAsBefore)};
  }
  return undone;
}

CheckedWriteOutcome CheckedUndo(gametext::ByteFile& image, const gametext::CompressionTable& table,
                                const std::vector<EntryWrite>& writes, BatchWriteOutcome outcome) {
  if (auto* undone = std::get_if<WritesUndone>(&outcome)) {
    return ReadUndoneBack(image, table, writes, std::move(*undone));
  }
  return AsChecked(std::move(outcome));
}

}  // namespace

CheckedWriteOutcome WriteAndReadBack(gametext::ByteFile& image,
                                     const std::filesystem::path& openedAs,
                                     const gametext::CompressionTable& table,
                                     const std::vector<EntryWrite>& writes) {
  BatchWriteOutcome written = WriteAllOrNothing(image, openedAs, writes);
  if (!std::holds_alternative<AllWritten>(written)) {
    return CheckedUndo(image, table, writes, std::move(written));
  }
  std::vector<std::size_t> notAsWritten;
  try {
    notAsWritten = EntriesNotAsExpected(image, TableAfter(table, writes));
  } catch (const gametext::FileError& error) {
    return ReadBackFailed{error, writes.size()};
  }
  if (!notAsWritten.empty()) {
    // A file that gives back other bytes than it took is undone as one that
    // failed.
    return CheckedUndo(
        image, table, writes,
        UndoWrites(image, writes, writes.size(), NotAsWritten{std::move(notAsWritten)}));
  }
  return AllWritten{};
}

}  // namespace tableeditor
