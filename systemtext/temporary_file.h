// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

namespace systemtext {

// The folder the system gives programs for temporary files: TMPDIR, else
// /tmp; on Windows the user's own (GetTempPathW), since the drive root where
// the C runtime's tmpfile() writes is closed to a standard account.
std::filesystem::path TemporaryFolder();

// A file for data that does not fit in memory, created empty in a folder and
// gone with the object: on POSIX its name is removed at once, on Windows the
// system deletes it when it is closed. Reads and writes take 64-bit offsets.
// Every failure, a short read or write included, throws gametext::FileError.
class TemporaryFile {
 public:
  // Creates the file in TemporaryFolder(), or in `folder`.
  TemporaryFile();
  explicit TemporaryFile(const std::filesystem::path& folder);
  ~TemporaryFile();
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  // Appends `bytes` at the end of the file.
  void Append(std::span<const char> bytes);

  // Reads exactly `into.size()` bytes from `offset`; a file that ends before
  // them throws FileError with kFileEndsEarlyError.
  void ReadAt(std::uint64_t offset, std::span<char> into) const;

  // The bytes appended so far.
  std::uint64_t Size() const { return size_; }

 private:
  // A C runtime descriptor on every system, so that one body reads and writes.
  int descriptor_;
  std::uint64_t size_ = 0;
};

}  // namespace systemtext
