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

// The entries are in the image and flushed, but reading the dictionary back
// found `entries` (indices, in entry order) not as written.
struct NotAsWritten {
  std::vector<std::size_t> entries;
  friend bool operator==(const NotAsWritten&, const NotAsWritten&) = default;
};

using CheckedWriteOutcome = std::variant<AllWritten, ImageReplaced, WritesUndone, WritesHalfUndone,
                                         ReadBackFailed, NotAsWritten>;

// WriteAllOrNothing, then the dictionary read back from the file against
// `table` (the dictionary as read before the writes) with `writes` in it:
// AllWritten only when every entry reads as written. Throws nothing for a
// failing file: each failure is in the outcome.
CheckedWriteOutcome WriteAndReadBack(gametext::ByteFile& image,
                                     const std::filesystem::path& openedAs,
                                     const gametext::CompressionTable& table,
                                     const std::vector<EntryWrite>& writes);

}  // namespace tableeditor
