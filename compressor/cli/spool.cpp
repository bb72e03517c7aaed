// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/cli/spool.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "compressor/cli/buffered_output.h"

namespace tarvexcli {

Spool::~Spool() {
  Clear();
}

void Spool::Append(std::string_view text) {
  memory_.append(text);
  SpillIfLarge();
}

// Moves the tail to the file once it reaches the limit: 1,048,575 bytes stay in memory, 1,048,576
// are written out.
void Spool::SpillIfLarge() {
  if (memory_.size() < kMemoryLimit) {
    return;
  }
  if (!file_) {
    file_ = createFile_();
  }
  // The file only grows until it is read, so each write lands at its end.
  file_->Write(std::span(reinterpret_cast<const std::uint8_t*>(memory_.data()), memory_.size()));
  memory_.clear();
}

// Dropping the file matters as much as emptying the memory: the next spill then creates a new one,
// and no earlier text comes back.
void Spool::Clear() {
  memory_.clear();
  file_.reset();
}

// The file holds the older text, so it goes out before the tail in memory. A file of 1,100,000
// bytes is read as sixteen blocks of 65,536 and one of 51,424.
void Spool::CopyTo(BufferedOutput& out) {
  if (file_) {
    constexpr std::uint64_t kBlock = 1 << 16;
    const std::uint64_t size = file_->Size();
    for (std::uint64_t offset = 0; offset < size;) {
      const auto count = static_cast<std::size_t>(std::min(kBlock, size - offset));
      const std::vector<std::uint8_t> block = gametext::ReadBytesAt(*file_, offset, count);
      out << std::string_view(reinterpret_cast<const char*>(block.data()), count);
      offset += count;
    }
  }
  out << memory_;
}

}  // namespace tarvexcli
