// SPDX-License-Identifier: GPL-3.0-or-later
#include "gametext/tests/support/memory_byte_file.h"

#include <algorithm>

namespace testsupport {

// Reads and writes a byte vector at one shared position, which both move on; a read stops at the
// end of the bytes, while a write grows them.
std::size_t MemoryByteFile::ReadSome(std::span<std::uint8_t> buffer) {
  if (position_ >= bytes_.size()) {
    return 0;
  }
  const auto count =
      static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), bytes_.size() - position_));
  for (std::size_t at = 0; at < count; ++at) {
    if (recordReads_) {
      offsetsRead_.push_back(position_ + at);
    }
    buffer[at] = bytes_[static_cast<std::size_t>(position_ + at)];
  }
  position_ += count;
  return count;
}

void MemoryByteFile::Write(std::span<const std::uint8_t> bytes) {
  const auto end = static_cast<std::size_t>(position_ + bytes.size());
  if (end > bytes_.size()) {
    // After a seek past the end the gap becomes zeros: 2 bytes written at 6 into 4 give size 8.
    bytes_.resize(end);
  }
  std::copy(bytes.begin(), bytes.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(position_));
  position_ = end;
}

}  // namespace testsupport
