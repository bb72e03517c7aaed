// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptwindow/save_image_copy.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "gametext/new_file_write.h"

namespace scriptwindow {
namespace {

// Narrows the steps of a new file's write to those a refused copy tells apart: create and check
// keep their own, and the rest are told as kWriteCopy.
ImageCopyRefused::Step CopyStep(gametext::NewFileFailed::Step step) {
  switch (step) {
    case gametext::NewFileFailed::Step::kCreate:
      return ImageCopyRefused::Step::kCreateCopy;
    case gametext::NewFileFailed::Step::kCheck:
      return ImageCopyRefused::Step::kCheckCopy;
    case gametext::NewFileFailed::Step::kWrite:
    case gametext::NewFileFailed::Step::kPlace:
    case gametext::NewFileFailed::Step::kSyncFolder:
    case gametext::NewFileFailed::Step::kRefused:
    case gametext::NewFileFailed::Step::kStopped:
      break;
  }
  return ImageCopyRefused::Step::kWriteCopy;
}

}  // namespace

std::filesystem::path CopyName(const std::filesystem::path& image, std::size_t n) {
  std::filesystem::path name = image;
  // += joins the suffix to the file name itself, with no separator and the old extension kept:
  // game.smc with n = 2 gives game.smc.2.bak.
  name += n == 0 ? std::string(".bak") : "." + std::to_string(n) + ".bak";
  return name;
}

ImageCopyOutcome SaveImageCopy(const std::filesystem::path& image,
                               const gametext::ByteFileOpener& open) {
  std::vector<std::uint8_t> bytes;
  // The image is read whole before any copy is created, so an image that cannot be read leaves no
  // new file behind. The thrown FileError becomes a refusal here.
  try {
    bytes = gametext::ReadFileBytes(image, open);
  } catch (const gametext::FileError& error) {
    return ImageCopyRefused{ImageCopyRefused::Step::kReadImage, image, error, std::nullopt};
  }
  // The copy is the new file itself: it takes a free name and replaces
  // nothing.
  gametext::NewFileOutcome outcome = gametext::WriteNewFile(
      bytes, {[&image](std::size_t n) { return CopyName(image, n); }, kCopyNames}, std::nullopt,
      open);
  // leftBehind is passed on, so the caller can still name a partial copy that stayed on disk.
  if (auto* failed = std::get_if<gametext::NewFileFailed>(&outcome)) {
    return ImageCopyRefused{CopyStep(failed->step), failed->file, std::move(failed->error),
                            std::move(failed->leftBehind)};
  }
  return ImageCopySaved{std::get<gametext::NewFileWritten>(outcome).file};
}

}  // namespace scriptwindow
