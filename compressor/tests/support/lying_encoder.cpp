// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/tests/support/lying_encoder.h"

#include <string>

#include "gametext/code_notation.h"

namespace testsupport {

// Lets the greedy encoder do the work, then swaps [A8] for [A9] in the codes it just added. Feed
// and Finish note the length of `out.codes` before that call, so codes already there stay as they
// are. Both codes are equally long, so the byte count still holds.
void LyingEncoder::Lie(compressor::Settled& out, std::size_t from) {
  for (std::size_t at = out.codes.find("[A8]", from); at != std::string::npos;
       at = out.codes.find("[A8]", at)) {
    out.codes.replace(at, gametext::kByteCodeLength, "[A9]");
  }
}

void LyingEncoder::Feed(std::string_view piece, compressor::Settled& out) {
  const std::size_t from = out.codes.size();
  honest_.Feed(piece, out);
  Lie(out, from);
}

void LyingEncoder::Finish(compressor::Settled& out) {
  const std::size_t from = out.codes.size();
  honest_.Finish(out);
  Lie(out, from);
}

std::unique_ptr<compressor::Encoder> MakeLyingEncoder(compressor::EncoderKind /*kind*/,
                                                      const compressor::PhraseIndex& dictionary) {
  return std::make_unique<LyingEncoder>(dictionary);
}

}  // namespace testsupport
