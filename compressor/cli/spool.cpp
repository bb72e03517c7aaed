#include "compressor/cli/spool.h"

#include <array>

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
  if (file_ == nullptr) {
    file_ = std::tmpfile();
  }
  // Without a temporary file the text stays in memory: slower to run out of
  // room than to refuse.
  if (file_ != nullptr && std::fwrite(memory_.data(), 1, memory_.size(), file_) == memory_.size()) {
    memory_.clear();
  }
}

void Spool::Clear() {
  memory_.clear();
  if (file_ != nullptr) {
    std::fclose(file_);
    file_ = nullptr;
  }
}

void Spool::CopyTo(BufferedOutput& out) {
  if (file_ != nullptr) {
    std::rewind(file_);
    std::array<char, 1 << 16> block;
    for (std::size_t read; (read = std::fread(block.data(), 1, block.size(), file_)) > 0;) {
      out << std::string_view(block.data(), read);
    }
  }
  out << memory_;
}

}  // namespace tarvexcli
