// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <variant>
#include <vector>

#include "gametext/byte_file.h"
#include "gametext/file_error.h"
#include "tableeditor/entry_write_plan.h"
#include "tableeditor/image_name_check.h"
#include "tableeditor/save_refusal.h"

namespace tableeditor {

// Every write is in the image and flushed to the device.
struct AllWritten {};

// Reading the dictionary back after the writes found `entries` (indices, in
// entry order) not as written: the file took the bytes and gives others back.
struct NotAsWritten {
  std::vector<std::size_t> entries;
  friend bool operator==(const NotAsWritten&, const NotAsWritten&) = default;
};

// Why the writes were undone: a write or the flush failed with a FileError,
// or the entries did not read back as written.
using WriteFault = std::variant<gametext::FileError, NotAsWritten>;

// The writes met `fault`; each of the `entriesUndone` entries written so far,
// the one that failed among them, got its old bytes back, and they are
// flushed: the image is as it was.
struct WritesUndone {
  WriteFault fault;
  std::size_t entriesUndone;
};

// The writes met `fault`, and putting the old bytes back failed too, with
// `undoError`, or, without one, the dictionary read again after the undo
// still differs from what it was: the entries `mayHoldNewBytes` (indices, in
// entry order) may hold new bytes, or some of them.
struct WritesHalfUndone {
  WriteFault fault;
  std::optional<gametext::FileError> undoError;
  std::vector<std::size_t> mayHoldNewBytes;
};

using BatchWriteOutcome = std::variant<AllWritten, ImageReplaced, ImageReplacedWhileWriting,
                                       WritesUndone, WritesHalfUndone>;

// Writes every one of `writes` into `image`, then flushes it, or leaves the
// image as it was: when a write or the flush fails, the old bytes of every
// entry written so far go back, and are flushed. `openedAs`, the name the
// image was opened under, is held against it right before the first write
// and again after the flush: a name that no longer names it before refuses
// with ImageReplaced, writing nothing; after, the outcome is
// ImageReplacedWhileWriting.
//
// Throws nothing for a failing file: each failure is in the outcome.
BatchWriteOutcome WriteAllOrNothing(gametext::ByteFile& image,
                                    const std::filesystem::path& openedAs,
                                    const std::vector<EntryWrite>& writes);

// Puts the old bytes of the first `attempted` of `writes` back, each tried
// whatever fails before it, and flushes them: WritesUndone or
// WritesHalfUndone, carrying `fault`. Throws nothing for a failing file.
BatchWriteOutcome UndoWrites(gametext::ByteFile& image, const std::vector<EntryWrite>& writes,
                             std::size_t attempted, const WriteFault& fault);

}  // namespace tableeditor
