// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cerrno>
#include <cstddef>
#include <memory>
#include <string_view>

#include "compressor/encoding/make_encoder.h"
#include "gametext/file_error.h"

namespace scriptjobs {

// The fewest-bytes encoder, whose temporary files fail as on a full disk once
// a text passes `longText` characters, while `*failing` is set when it is
// made: the failure of a spill, without depending on which texts the real
// encoder spills.
inline compressor::EncoderFactory EncodersWhoseSpillFails(std::shared_ptr<bool> failing,
                                                          std::size_t longText = 1000) {
  class SpillFails final : public compressor::Encoder {
   public:
    SpillFails(std::unique_ptr<compressor::Encoder> real, std::size_t longText)
        : real_(std::move(real)), longText_(longText) {}
    void Reset() override {
      real_->Reset();
      length_ = 0;
    }
    void Feed(std::string_view piece, compressor::Settled& out) override {
      length_ += piece.size();
      if (length_ > longText_) {
        throw gametext::SystemError(ENOSPC);
      }
      real_->Feed(piece, out);
    }
    void Finish(compressor::Settled& out) override {
      real_->Finish(out);
      length_ = 0;
    }
    std::size_t ByteCount() const override { return real_->ByteCount(); }

   private:
    std::unique_ptr<compressor::Encoder> real_;
    const std::size_t longText_;
    std::size_t length_ = 0;
  };
  return [failing, longText](
             compressor::EncoderKind kind,
             const compressor::PhraseIndex& index) -> std::unique_ptr<compressor::Encoder> {
    std::unique_ptr<compressor::Encoder> real = compressor::MakeEncoder(kind, index);
    if (kind != compressor::EncoderKind::kShortest || !*failing) {
      return real;
    }
    return std::make_unique<SpillFails>(std::move(real), longText);
  };
}

}  // namespace scriptjobs
