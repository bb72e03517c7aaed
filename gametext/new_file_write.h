// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cerrno>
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
#include "gametext/file_replacement.h"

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
    kRefused,     // the target (`file`) may not be replaced (PrepareReplacement)
    kStopped,     // the program was told to stop; no `error`
  };
  Step step;
  std::filesystem::path file;
  std::optional<FileError> error;
  // What was written beside whose removal failed: it is still on disk here.
  std::optional<std::filesystem::path> leftBehind;
};

using NewFileOutcome = std::variant<NewFileWritten, NewFileFailed>;

// Our own number, as a failure of the file layer, for a file that read back
// other bytes than were written (kCheck without an `error`).
inline constexpr int kReadBackDiffersError = EIO;

// The names a new file may take beside where it goes, tried in order from
// n = 0 until one is free, `names` of them in all.
struct BesideNames {
  std::function<std::filesystem::path(std::size_t n)> name;
  std::size_t names;
};

// Free names beside `file` that no one can guess: its name, ".new-" and
// random letters and digits, drawn again for each try, as mkstemp does, so
// that no file left by an earlier run, nor one put there on purpose, can
// stand in the way.
BesideNames TemporaryNamesBeside(const std::filesystem::path& file);

// Asked between the blocks of a write and before each file: true once the
// program has been told to stop, so that what was written beside can go.
using StopAsked = std::function<bool()>;

// What WriteNewFile does besides writing: gives the new file what it keeps
// of the file it is to replace before any byte goes into it, and stops when
// asked.
struct NewFileWriting {
  std::optional<KeptAttributes> kept;
  StopAsked stop;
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
                            const FileRemover& remove = RemoveFile,
                            const NewFileWriting& writing = {});

// Replaces `target` with `bytes` as WriteNewFile does, under the rules of
// PrepareReplacement: the file its links lead to is replaced (the links
// stay), a file that may not be replaced is refused (kRefused) before
// anything is written, and the new file keeps the old one's attributes. The
// new file takes a TemporaryNamesBeside name, and every failure but a
// folder's names `target` as given: the user knows no other name. The
// outcome's file is `target`.
NewFileOutcome ReplaceFile(std::span<const std::uint8_t> bytes, const std::filesystem::path& target,
                           const ByteFileOpener& open = OpenByteFile,
                           const FileRemover& remove = RemoveFile, const StopAsked& stop = {});

}  // namespace gametext
