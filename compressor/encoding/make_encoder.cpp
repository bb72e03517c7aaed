// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/encoding/make_encoder.h"

#include "compressor/encoding/compress_shortest.h"
#include "compressor/encoding/greedy_encoder.h"

namespace compressor {

// Chooses the encoder class for a kind: kShortest gets a ShortestEncoder with its default memory
// limit and temporary files, and any other value falls through to the greedy one.
std::unique_ptr<Encoder> MakeEncoder(EncoderKind kind, const PhraseIndex& dictionary) {
  switch (kind) {
    case EncoderKind::kShortest:
      return std::make_unique<ShortestEncoder>(dictionary);
    case EncoderKind::kGreedy:
      break;
  }
  return std::make_unique<GreedyEncoder>(dictionary);
}

}  // namespace compressor
