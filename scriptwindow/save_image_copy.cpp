// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptwindow/save_image_copy.h"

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

// The copy goes down in blocks, as any large write does, so a disk that fills
// part way shows as a failed write with part of the copy on it.
constexpr std::size_t kCopyBlock = 1 << 16;

using Step = ImageCopyRefused::Step;

// Removes the partial copy, but only while its name still names the file we
// created; gives the name when it stays on disk.
std::optional<std::filesystem::path> RemovePartialCopy(
    const std::filesystem::path& copy, const std::optional<gametext::FileIdentity>& created) {
  if (created && gametext::IdentityOfPath(copy) != created) {
    return std::nullopt;
  }
  std::error_code failure;
  if (!std::filesystem::remove(copy, failure) && failure) {
    return copy;
  }
  return std::nullopt;
}

ImageCopyRefused Refused(Step step, const std::filesystem::path& file,
                         std::optional<gametext::FileError> error,
                         std::optional<std::filesystem::path> partialCopyLeft = std::nullopt) {
  return ImageCopyRefused{step, file, std::move(error), std::move(partialCopyLeft)};
}

}  // namespace

std::filesystem::path CopyName(const std::filesystem::path& image, std::size_t n) {
  std::filesystem::path name = image;
  name += n == 0 ? std::string(".bak") : "." + std::to_string(n) + ".bak";
  return name;
}

ImageCopyOutcome SaveImageCopy(const std::filesystem::path& image,
                               const gametext::ByteFileOpener& open) {
  std::vector<std::uint8_t> bytes;
  try {
    bytes = gametext::ReadFileBytes(image, open);
  } catch (const gametext::FileError& error) {
    return Refused(Step::kReadImage, image, error);
  }

  std::filesystem::path copyName;
  std::unique_ptr<gametext::ByteFile> copy;
  for (std::size_t n = 0; n < kCopyNames && !copy; ++n) {
    copyName = CopyName(image, n);
    try {
      copy = open(copyName, gametext::OpenMode::kCreateNew);
    } catch (const gametext::FileError& error) {
      if (error.Number() != EEXIST || n + 1 == kCopyNames) {
        return Refused(Step::kCreateCopy, copyName, error);
      }
    }
  }

  const std::optional<gametext::FileIdentity> created = copy->Identity();
  try {
    const std::span<const std::uint8_t> all(bytes);
    for (std::size_t at = 0; at < all.size(); at += kCopyBlock) {
      copy->Write(all.subspan(at, std::min(kCopyBlock, all.size() - at)));
    }
    copy->Flush();
    copy->Close();
  } catch (const gametext::FileError& error) {
    // Closed first: a file still open cannot be removed everywhere.
    copy.reset();
    return Refused(Step::kWriteCopy, copyName, error, RemovePartialCopy(copyName, created));
  }
  copy.reset();

  try {
    if (gametext::ReadFileBytes(copyName, open) != bytes) {
      return Refused(Step::kCheckCopy, copyName, std::nullopt,
                     RemovePartialCopy(copyName, created));
    }
  } catch (const gametext::FileError& error) {
    return Refused(Step::kCheckCopy, copyName, error, RemovePartialCopy(copyName, created));
  }
  // A copy that a power cut could take back is no copy to write the image
  // after.
  if (auto failure = gametext::SyncFolder(copyName.parent_path())) {
    return Refused(Step::kWriteCopy, copyName, std::move(*failure),
                   RemovePartialCopy(copyName, created));
  }
  return ImageCopySaved{copyName};
}

}  // namespace scriptwindow
