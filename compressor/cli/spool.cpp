// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/cli/spool.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "compressor/cli/buffered_output.h"

namespace tarvexcli {

Spool::~Spool() {
  Clear();
}

void Spool::Append(std::string_view text) {
  memory_.append(text);
  SpillIfLarge();
}

void Spool::SpillIfLarge() {
  if (memory_.size() < kMemoryLimit) {
    return;
  }
  if (!file_) {
    file_.emplace();
  }
  file_->Append(memory_);
  memory_.clear();
}

void Spool::Clear() {
  memory_.clear();
  file_.reset();
}

void Spool::CopyTo(BufferedOutput& out) {
  if (file_) {
    std::array<char, 1 << 16> block;
    for (std::uint64_t offset = 0; offset < file_->Size();) {
      const std::size_t count =
          static_cast<std::size_t>(std::min<std::uint64_t>(block.size(), file_->Size() - offset));
      file_->ReadAt(offset, std::span(block).first(count));
      out << std::string_view(block.data(), count);
      offset += count;
    }
  }
  out << memory_;
}

}  // namespace tarvexcli
