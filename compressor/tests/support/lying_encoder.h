// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "compressor/dictionary/phrase_index.h"
#include "compressor/encoding/encoder.h"
#include "compressor/encoding/greedy_encoder.h"
#include "compressor/encoding/make_encoder.h"

namespace testsupport {

// An encoder with a fault that only the read-back guard can see: it writes
// what the greedy encoder writes and settles the same text, but wherever the
// greedy encoder writes the code of "x" it writes the code of "y". A text
// without an "x" is encoded honestly.
class LyingEncoder final : public compressor::Encoder {
 public:
  explicit LyingEncoder(const compressor::PhraseIndex& dictionary) : honest_(dictionary) {}

  void Reset() override { honest_.Reset(); }
  void Feed(std::string_view piece, compressor::Settled& out) override;
  void Finish(compressor::Settled& out) override;
  std::size_t ByteCount() const override { return honest_.ByteCount(); }

 private:
  // Changes the codes appended to `out` from `from` on.
  static void Lie(compressor::Settled& out, std::size_t from);

  compressor::GreedyEncoder honest_;
};

// Makes a LyingEncoder whatever kind is asked for.
std::unique_ptr<compressor::Encoder> MakeLyingEncoder(compressor::EncoderKind kind,
                                                      const compressor::PhraseIndex& dictionary);

}  // namespace testsupport
