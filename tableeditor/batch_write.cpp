// SPDX-License-Identifier: GPL-3.0-or-later
#include "tableeditor/batch_write.h"

#include <optional>

#include "tableeditor/image_name_check.h"

namespace tableeditor {
namespace {

// Puts back the old bytes of the first `attempted` writes, the one that may
// have failed half way included, and tries every one whatever fails before it,
// so that as few entries as can be keep new bytes.
BatchWriteOutcome Undo(gametext::ByteFile& image, const std::vector<EntryWrite>& writes,
                       std::size_t attempted, const gametext::FileError& error) {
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
    return WritesHalfUndone{error, *undoError, notRestored};
  }
  return WritesUndone{error, attempted};
}

}  // namespace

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
    return Undo(image, writes, attempted, error);
  }
  return AllWritten{};
}

}  // namespace tableeditor
