// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <filesystem>
#include <variant>
#include <vector>

#include "gametext/byte_file.h"
#include "gametext/compression_table.h"
#include "gametext/file_error.h"
#include "tableeditor/batch_write.h"
#include "tableeditor/entry_write_plan.h"

namespace tableeditor {

// The `written` entries are in the image and flushed, but reading the
// dictionary back to check them failed with `error`.
struct ReadBackFailed {
  gametext::FileError error;
  std::size_t written;
};

using CheckedWriteOutcome = std::variant<AllWritten, ImageReplaced, ImageReplacedWhileWriting,
                                         WritesUndone, WritesHalfUndone, ReadBackFailed>;

// WriteAllOrNothing, then the dictionary read back from the file against
// `table` (the dictionary as read before the writes) with `writes` in it:
// AllWritten only when every entry reads as written. Entries that read
// otherwise are undone as after a failed write (NotAsWritten the fault). An
// undo, whatever its cause, is WritesUndone only once the dictionary reads
// as `table` again; else WritesHalfUndone names the entries that read
// otherwise (or, when the reading fails, every entry undone, with its
// error). Throws nothing for a failing file: each failure is in the outcome.
CheckedWriteOutcome WriteAndReadBack(gametext::ByteFile& image,
                                     const std::filesystem::path& openedAs,
                                     const gametext::CompressionTable& table,
                                     const std::vector<EntryWrite>& writes);

}  // namespace tableeditor
