// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptwindow/text_file_save.h"

#include <cerrno>
#include <cstdint>
#include <span>
#include <string>
#include <variant>

#include "gametext/new_file_write.h"

namespace scriptwindow {

// Hands the text's bytes, unconverted, to gametext::ReplaceFile and turns its outcome into an
// optional that is empty on success, so a caller tests for a failure rather than for a result.
std::optional<TextFileFailed> SaveTextFile(const std::filesystem::path& target,
                                           std::string_view text,
                                           const gametext::ByteFileOpener& open,
                                           const gametext::FileRemover& remove) {
  const auto bytes = std::span<const std::uint8_t>(
      reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  gametext::NewFileOutcome outcome = gametext::ReplaceFile(bytes, target, open, remove);
  auto* failed = std::get_if<gametext::NewFileFailed>(&outcome);
  if (failed == nullptr) {
    return std::nullopt;
  }
  // A failure that brings no error of its own is reported as a read-back difference, so
  // TextFileFailed carries an error either way.
  return TextFileFailed{
      failed->file,
      failed->error.value_or(gametext::FileLayerError(
          gametext::kReadBackDiffersError, "the file read back other bytes than were written")),
      failed->leftBehind};
}

}  // namespace scriptwindow
