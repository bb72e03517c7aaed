// SPDX-License-Identifier: GPL-3.0-or-later
#include "tableeditor/checked_batch_write.h"

#include "tableeditor/entry_batch.h"
#include "tableeditor/read_back_check.h"

namespace tableeditor {

// Writes the batch through WriteAllOrNothing and, only if that succeeded, compares the image with
// the table the writes should have produced. From then on nothing is undone: a failed or differing
// read-back is reported with the new bytes left in the image.
CheckedWriteOutcome WriteAndReadBack(gametext::ByteFile& image,
                                     const std::filesystem::path& openedAs,
                                     const gametext::CompressionTable& table,
                                     const std::vector<EntryWrite>& writes) {
  BatchWriteOutcome written = WriteAllOrNothing(image, openedAs, writes);
  if (!std::holds_alternative<AllWritten>(written)) {
    // The two variants are different types, so the failure is taken out of one and put into the
    // other unchanged.
    return std::visit([](auto&& failed) -> CheckedWriteOutcome { return std::move(failed); },
                      std::move(written));
  }
  std::vector<std::size_t> notAsWritten;
  try {
    // The expected table is built from the one read before writing, not from the image, so the
    // check does not rest on what it is checking.
    notAsWritten = EntriesNotAsExpected(image, TableAfter(table, writes));
  } catch (const gametext::FileError& error) {
    return ReadBackFailed{error, writes.size()};
  }
  if (!notAsWritten.empty()) {
    return NotAsWritten{std::move(notAsWritten)};
  }
  return AllWritten{};
}

}  // namespace tableeditor
