// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>

#include "compressor/dictionary/phrase_index.h"
#include "compressor/encoding/encoder.h"

namespace compressor {

enum class EncoderKind {
  kGreedy,    // the longest phrase at each position, as the window compresses
  kShortest,  // the fewest bytes the dictionary allows
};

// Makes the encoder of a kind that writes with `dictionary`, which must
// outlive it. The front ends take this as a parameter, so that a test can
// hand them an encoder of its own.
using EncoderFactory =
    std::function<std::unique_ptr<Encoder>(EncoderKind kind, const PhraseIndex& dictionary)>;

std::unique_ptr<Encoder> MakeEncoder(EncoderKind kind, const PhraseIndex& dictionary);

}  // namespace compressor
