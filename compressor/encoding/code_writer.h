// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstring>
#include <string>

#include "gametext/code_notation.h"

namespace compressor {

// Appends codes to a string at the speed of the encoders: every code is copied
// as a whole slot at once (the phrase index keeps its codes padded to
// gametext::kCodeSlotSize) into room made ahead, and the string gets its final
// size when the writer goes away.
class CodeWriter {
 public:
  // `expected`: about how many characters the codes will take.
  CodeWriter(std::string& out, std::size_t expected) : out_(out), used_(out.size()) {
    out_.resize(used_ + expected + gametext::kCodeSlotSize);
  }
  ~CodeWriter() { out_.resize(used_); }
  CodeWriter(const CodeWriter&) = delete;
  CodeWriter& operator=(const CodeWriter&) = delete;

  // `code` must be readable for a whole slot; `length` is
  // gametext::kByteCodeLength or gametext::kDictionaryCodeLength.
  void Write(const char* code, std::size_t length) {
    if (out_.size() - used_ < gametext::kCodeSlotSize) {
      out_.resize(out_.size() * 2);
    }
    std::memcpy(out_.data() + used_, code, gametext::kCodeSlotSize);
    used_ += length;
  }

 private:
  std::string& out_;
  std::size_t used_;
};

}  // namespace compressor
