// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "gametext/byte_file.h"

namespace testsupport {

// A file held in memory that can remember every offset it was asked to read.
class MemoryByteFile final : public gametext::ByteFile {
 public:
  // kRecord stores one 64-bit offset for each byte read, which kForget saves where nobody asks for
  // them.
  enum class Reads { kRecord, kForget };

  explicit MemoryByteFile(std::vector<std::uint8_t> bytes, Reads reads = Reads::kRecord)
      : bytes_(std::move(bytes)), recordReads_(reads == Reads::kRecord) {}

  // Any offset is accepted, even past the end; ReadSome then returns 0.
  void Seek(std::uint64_t offset) override { position_ = offset; }
  std::uint64_t Position() const override { return position_; }
  std::uint64_t Size() override { return bytes_.size(); }
  std::size_t ReadSome(std::span<std::uint8_t> buffer) override;
  void Write(std::span<const std::uint8_t> bytes) override;
  void Flush() override {}
  void Close() override {}

  // Refers to the live bytes: a Write that grows them can invalidate iterators taken from here.
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
  const std::vector<std::uint64_t>& OffsetsRead() const { return offsetsRead_; }

 private:
  std::vector<std::uint8_t> bytes_;
  bool recordReads_;
  std::uint64_t position_ = 0;
  // In reading order, with repeats; a read at the end adds nothing.
  std::vector<std::uint64_t> offsetsRead_;
};

}  // namespace testsupport
