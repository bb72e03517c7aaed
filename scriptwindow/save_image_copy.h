// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <variant>

#include "gametext/byte_file.h"
#include "gametext/file_error.h"

namespace scriptwindow {

// The names a copy of `image` may take beside it, tried in this order:
// n = 0 gives "NAME.bak", n = 1 "NAME.1.bak", and so on, NAME being the
// image's whole file name ("game.smc.bak"), so that images that differ only
// in their extension never share a copy.
std::filesystem::path CopyName(const std::filesystem::path& image, std::size_t n);

// How many names are tried before the copy is refused: NAME.bak through
// NAME.999.bak.
inline constexpr std::size_t kCopyNames = 1000;

struct ImageCopySaved {
  std::filesystem::path copy;
  friend bool operator==(const ImageCopySaved&, const ImageCopySaved&) = default;
};

struct ImageCopyRefused {
  enum class Step {
    kReadImage,   // `file` is the image
    kCreateCopy,  // `file` is the copy's name; EEXIST when every name was taken
    kWriteCopy,   // writing, flushing or closing the copy
    kCheckCopy,   // reading the copy back; no `error` when it read back other bytes
  };
  Step step;
  std::filesystem::path file;
  std::optional<gametext::FileError> error;
  // A partial copy whose removal failed: it is still on disk under this name.
  std::optional<std::filesystem::path> partialCopyLeft;
};

using ImageCopyOutcome = std::variant<ImageCopySaved, ImageCopyRefused>;

// Copies the whole of `image` beside it, under the first of its CopyName()s
// that is free, before anything is written to the image. The copy is created
// only where no file is (a file that appears under a name meanwhile is never
// overwritten, the next name is taken instead), written, flushed to the
// device, closed and read back against the image's bytes, and its folder is
// flushed so that its name lasts too. Any failure is
// refused with its facts, and the partial copy made so far is removed, unless
// another file now stands under its name.
//
// `open` opens the image (OpenMode::kRead) and the copy (kCreateNew, then
// kRead to check it). Throws nothing for a failing file.
ImageCopyOutcome SaveImageCopy(const std::filesystem::path& image,
                               const gametext::ByteFileOpener& open = gametext::OpenByteFile);

}  // namespace scriptwindow
