// SPDX-License-Identifier: GPL-3.0-or-later
#include "tableeditor/batch_write.h"

#include <optional>

#include "tableeditor/image_name_check.h"

namespace tableeditor {

// Tries every undo whatever fails before it, so that as few entries as can be
// keep new bytes.
BatchWriteOutcome UndoWrites(gametext::ByteFile& image, const std::vector<EntryWrite>& writes,
                             std::size_t attempted, const WriteFault& fault) {
  std::optional<gametext::FileError> undoError;
  std::vector<std::size_t> notRestored;
  for (std::size_t at = 0; at < attempted; ++at) {
    try {
      image.Seek(writes[at].offset);
      image.Write(writes[at].oldBytes);
    } catch (const gametext::FileError& failed) {
      undoError = undoError.value_or(failed);
      notRestored.push_back(writes[at].index);
    }
  }
  try {
    image.Flush();
  } catch (const gametext::FileError& failed) {
    // Whatever did not reach the device may still be the new bytes.
    undoError = undoError.value_or(failed);
    notRestored.clear();
    for (std::size_t at = 0; at < attempted; ++at) {
      notRestored.push_back(writes[at].index);
    }
  }
  if (undoError) {
    return WritesHalfUndone{fault, undoError, notRestored};
  }
  return WritesUndone{fault, attempted};
}

BatchWriteOutcome WriteAllOrNothing(gametext::ByteFile& image,
                                    const std::filesystem::path& openedAs,
                                    const std::vector<EntryWrite>& writes) {
  if (!StillNamedBy(image, openedAs)) {
    return ImageReplaced{};
  }
  std::size_t attempted = 0;
  try {
    for (const EntryWrite& write : writes) {
      ++attempted;
      image.Seek(write.offset);
      image.Write(write.newBytes);
    }
    image.Flush();
  } catch (const gametext::FileError& error) {
    // The one that failed may have been cut half way, so it is put back too.
    return UndoWrites(image, writes, attempted, error);
  }
  // The name may have been taken away while the bytes were on their way; they
  // are where they were meant to go, in the file that was opened, so they
  // stay.
  if (!StillNamedBy(image, openedAs)) {
    std::vector<std::size_t> written;
    for (const EntryWrite& write : writes) {
      written.push_back(write.index);
    }
    return ImageReplacedWhileWriting{written};
  }
  return AllWritten{};
}

}  // namespace tableeditor
