#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

namespace compressor {

// Appends codes to a string at the speed of the encoders: every code is copied
// as eight bytes at once (the phrase index keeps its codes padded to eight),
// and the string grows by doubling, with its final size set when the writer
// goes away.
class CodeWriter {
 public:
  explicit CodeWriter(std::string& out) : out_(out), used_(out.size()) {}
  ~CodeWriter() { out_.resize(used_); }
  CodeWriter(const CodeWriter&) = delete;
  CodeWriter& operator=(const CodeWriter&) = delete;

  // `code` must be readable for eight bytes; `length` is 4 or 7.
  void Write(const char* code, std::size_t length) {
    if (out_.size() - used_ < 8) {
      out_.resize(std::max<std::size_t>(256, out_.size() * 2));
    }
    std::memcpy(out_.data() + used_, code, 8);
    used_ += length;
  }

 private:
  std::string& out_;
  std::size_t used_;
};

}  // namespace compressor
