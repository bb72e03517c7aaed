#pragma once

#include <cstddef>
#include <cstring>
#include <string>

namespace compressor {

// Appends codes to a string at the speed of the encoders: every code is copied
// as eight bytes at once (the phrase index keeps its codes padded to eight)
// into room made a block at a time, and the string gets its final size when
// the writer goes away.
class CodeWriter {
 public:
  explicit CodeWriter(std::string& out) : out_(out), used_(out.size()) {}
  ~CodeWriter() { out_.resize(used_); }
  CodeWriter(const CodeWriter&) = delete;
  CodeWriter& operator=(const CodeWriter&) = delete;

  // `code` must be readable for eight bytes; `length` is 4 or 7.
  void Write(const char* code, std::size_t length) {
    if (out_.size() - used_ < 8) {
      // The string's own capacity grows geometrically; only the block is cleared.
      out_.resize(used_ + kBlock);
    }
    std::memcpy(out_.data() + used_, code, 8);
    used_ += length;
  }

 private:
  static constexpr std::size_t kBlock = 4096;

  std::string& out_;
  std::size_t used_;
};

}  // namespace compressor
