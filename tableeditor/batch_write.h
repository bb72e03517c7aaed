// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <filesystem>
#include <variant>
#include <vector>

#include "gametext/byte_file.h"
#include "gametext/file_error.h"
#include "tableeditor/entry_write_plan.h"
#include "tableeditor/save_refusal.h"

namespace tableeditor {

// Every write is in the image and flushed to the device.
struct AllWritten {};

// A write or the flush failed with `error`; each of the `entriesUndone`
// entries written so far, the one that failed among them, got its old bytes
// back, and they are flushed: the image is as it was.
struct WritesUndone {
  gametext::FileError error;
  std::size_t entriesUndone;
};

// A write or the flush failed with `error`, and putting the old bytes back
// failed too with `undoError`: the entries `mayHoldNewBytes` (indices, in entry
// order) may hold new bytes, or some of them.
struct WritesHalfUndone {
  gametext::FileError error;
  gametext::FileError undoError;
  std::vector<std::size_t> mayHoldNewBytes;
};

using BatchWriteOutcome = std::variant<AllWritten, ImageReplaced, WritesUndone, WritesHalfUndone>;

// Writes every one of `writes` into `image`, then flushes it, or leaves the
// image as it was: when a write or the flush fails, the old bytes of every
// entry written so far go back, and are flushed. Refuses with ImageReplaced,
// before writing, when `openedAs`, the name the image was opened under, no
// longer names it.
//
// Throws nothing for a failing file: each failure is in the outcome.
BatchWriteOutcome WriteAllOrNothing(gametext::ByteFile& image,
                                    const std::filesystem::path& openedAs,
                                    const std::vector<EntryWrite>& writes);

}  // namespace tableeditor
