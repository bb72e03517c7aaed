// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "compressor/dictionary/phrase_index.h"
#include "compressor/encoding/encoder.h"

namespace compressor {

// CompressText's greedy encoding for text that arrives in pieces: at each
// position the longest piece that `dictionary` has a code for. A match needs
// the sixteen characters ahead of it, so fewer than sixteen wait for what
// follows.
class GreedyEncoder final : public Encoder {
 public:
  // `dictionary` must outlive the encoder.
  explicit GreedyEncoder(const PhraseIndex& dictionary) : dictionary_(dictionary) {}

  void Reset() override;
  void Feed(std::string_view piece, Settled& out) override;
  void Finish(Settled& out) override;
  void FeedLast(std::string_view piece, Settled& out) override;
  std::size_t ByteCount() const override { return byteCount_; }

 private:
  void Encode(std::string_view piece, bool textEnds, Settled& out);

  const PhraseIndex& dictionary_;
  std::string held_;  // the end of the text so far, not settled yet
  std::size_t byteCount_ = 0;
};

}  // namespace compressor
