// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <set>
#include <span>
#include <utility>
#include <vector>

#include "gametext/byte_file.h"
#include "gametext/file_error.h"
#include "gametext/tests/support/memory_byte_file.h"

namespace testsupport {

// A file in memory whose chosen writes and flushes fail as on a full disk:
// a failing write puts the first half of its bytes down, then throws
// FileError, so that a write cut short shows. A short write puts the first
// half down too, but reports success, as a disk that drops bytes would.
class FailingByteFile final : public gametext::ByteFile {
 public:
  // Calls are counted from 1, each kind on its own.
  struct Failures {
    std::set<int> writes;
    std::set<int> flushes;
    std::set<int> shortWrites;
  };

  FailingByteFile(std::vector<std::uint8_t> bytes, Failures failures)
      : file_(std::move(bytes), MemoryByteFile::Reads::kForget), failures_(std::move(failures)) {}

  void Seek(std::uint64_t offset) override { file_.Seek(offset); }
  std::uint64_t Position() const override { return file_.Position(); }
  std::uint64_t Size() override { return file_.Size(); }
  std::size_t ReadSome(std::span<std::uint8_t> buffer) override { return file_.ReadSome(buffer); }
  void Write(std::span<const std::uint8_t> bytes) override;
  void Flush() override;
  void Close() override {}

  const std::vector<std::uint8_t>& Bytes() const { return file_.Bytes(); }
  int Writes() const { return writes_; }
  int Flushes() const { return flushes_; }

 private:
  MemoryByteFile file_;
  Failures failures_;
  int writes_ = 0;
  int flushes_ = 0;
};

// The error a FailingByteFile throws.
gametext::FileError DiskFullError();

}  // namespace testsupport
