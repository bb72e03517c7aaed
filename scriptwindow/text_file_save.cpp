// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptwindow/text_file_save.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "gametext/folder_sync.h"

namespace scriptwindow {
namespace {

// How many names beside the target are tried for the new file.
constexpr std::size_t kNewFileNames = 100;

std::filesystem::path NewFileName(const std::filesystem::path& target, std::size_t n) {
  std::filesystem::path name = target;
  name += ".new" + (n == 0 ? std::string() : std::to_string(n));
  return name;
}

}  // namespace

std::optional<TextFileFailed> SaveTextFile(const std::filesystem::path& target,
                                           std::string_view text,
                                           const gametext::ByteFileOpener& open) {
  std::filesystem::path newName;
  std::unique_ptr<gametext::ByteFile> file;
  for (std::size_t n = 0; !file; ++n) {
    newName = NewFileName(target, n);
    try {
      file = open(newName, gametext::OpenMode::kCreateNew);
    } catch (const gametext::FileError& error) {
      if (error.Number() != EEXIST || n + 1 == kNewFileNames) {
        return TextFileFailed{newName, error};
      }
    }
  }
  const auto bytes = std::span<const std::uint8_t>(
      reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  try {
    file->Write(bytes);
    file->Flush();
    file->Close();
    file.reset();
    const std::vector<std::uint8_t> written = gametext::ReadFileBytes(newName, open);
    if (!std::equal(written.begin(), written.end(), bytes.begin(), bytes.end())) {
      throw gametext::FileError(EIO, "the file read back other bytes than were written");
    }
  } catch (const gametext::FileError& error) {
    file.reset();
    std::error_code ignored;
    std::filesystem::remove(newName, ignored);
    return TextFileFailed{newName, error};
  }
  std::error_code renamed;
  std::filesystem::rename(newName, target, renamed);
  if (renamed) {
    std::error_code ignored;
    std::filesystem::remove(newName, ignored);
    return TextFileFailed{target, gametext::FileError(renamed.value(), renamed.message())};
  }
  // The new name must outlive a power cut as the new bytes do.
  if (auto failure = gametext::SyncFolder(target.parent_path())) {
    return TextFileFailed{target.parent_path(), std::move(*failure)};
  }
  return std::nullopt;
}

}  // namespace scriptwindow
