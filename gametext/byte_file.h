// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "gametext/file_identity.h"

namespace gametext {

enum class OpenMode {
  kRead,       // never opens the file for writing
  kReadWrite,  // an existing file only: a missing name is never created
  kCreateNew,  // a new, empty file, read and written: a name that exists is never opened
               // (FileError with EEXIST), so no file is overwritten
};

// A file addressed by 0-based byte offset. Every failure throws FileError.
class ByteFile {
 public:
  virtual ~ByteFile() = default;

  virtual void Seek(std::uint64_t offset) = 0;
  virtual std::uint64_t Position() const = 0;

  // The file's size in bytes as it is now.
  virtual std::uint64_t Size() = 0;

  // Which file on which device this is, or nothing for a file that lives
  // nowhere else (in memory).
  virtual std::optional<FileIdentity> Identity() { return std::nullopt; }

  // Reads at the current position; fewer bytes than asked only at the end of
  // the file. The position moves past what was read.
  virtual std::size_t ReadSome(std::span<std::uint8_t> buffer) = 0;

  // Writes all of `bytes` at the current position, or throws.
  virtual void Write(std::span<const std::uint8_t> bytes) = 0;

  // Pushes written bytes to the storage device, so that a crash after it
  // loses nothing.
  virtual void Flush() = 0;

  virtual void Close() = 0;
};

using ByteFileOpener =
    std::function<std::unique_ptr<ByteFile>(const std::filesystem::path&, OpenMode)>;

// Opens a file on disk.
std::unique_ptr<ByteFile> OpenByteFile(const std::filesystem::path& path, OpenMode mode);

// Reads that must get every byte asked for: a file that ends first throws
// FileError with kFileEndsEarlyError.
std::uint8_t ReadByte(ByteFile& file);
std::uint8_t ReadByteAt(ByteFile& file, std::uint64_t offset);
std::vector<std::uint8_t> ReadBytes(ByteFile& file, std::size_t count);
std::vector<std::uint8_t> ReadBytesAt(ByteFile& file, std::uint64_t offset, std::size_t count);

// Every byte of the file at `path`, opened with `open` for reading and closed
// again. It is read to its end rather than to the size it gives, which a pipe
// or a device gives as 0.
std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path,
                                        const ByteFileOpener& open = OpenByteFile);

// The message of a file that ends before `offset`.
[[noreturn]] void ThrowFileEndsBefore(std::uint64_t offset);

}  // namespace gametext
