// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <system_error>
#include <variant>

#include "gametext/byte_file.h"
#include "gametext/file_error.h"

namespace gametext {

// Where a new file stands once its bytes are written, flushed and read back.
struct NewFileWritten {
  std::filesystem::path file;
  friend bool operator==(const NewFileWritten&, const NewFileWritten&) = default;
};

struct NewFileFailed {
  enum class Step {
    kCreate,      // `file` is the name beside; EEXIST when every name was taken
    kWrite,       // writing, flushing or closing the file beside
    kCheck,       // reading it back; no `error` when it read back other bytes
    kPlace,       // renaming it over the target (`file`)
    kSyncFolder,  // flushing the folder (`file`) so that the name lasts
  };
  Step step;
  std::filesystem::path file;
  std::optional<FileError> error;
  // What was written beside whose removal failed: it is still on disk here.
  std::optional<std::filesystem::path> leftBehind;
};

using NewFileOutcome = std::variant<NewFileWritten, NewFileFailed>;

// The names a new file may take beside where it goes, tried in order from
// n = 0 until one is free, `names` of them in all.
struct BesideNames {
  std::function<std::filesystem::path(std::size_t n)> name;
  std::size_t names;
};

// Removes a file, giving the system's failure if any; a seam for tests.
using FileRemover = std::function<std::error_code(const std::filesystem::path& file)>;
std::error_code RemoveFile(const std::filesystem::path& file);

// Writes `bytes` as a new file: created under the first free name beside
// (never over a file that stands there, even one that appears meanwhile),
// written, flushed to the device, closed and read back; then, when there is
// a `target`, renamed over it. The folder is flushed last, so that the name
// lasts as the bytes do. A failure before the file is in place leaves
// whatever stood under the target as it was and removes what was written
// beside, unless another file now stands under its name; a removal that
// fails is in the outcome. Throws nothing for a failing file.
NewFileOutcome WriteNewFile(std::span<const std::uint8_t> bytes, const BesideNames& beside,
                            const std::optional<std::filesystem::path>& target,
                            const ByteFileOpener& open = OpenByteFile,
                            const FileRemover& remove = RemoveFile);

}  // namespace gametext
