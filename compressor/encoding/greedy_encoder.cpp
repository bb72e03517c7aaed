// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/encoding/greedy_encoder.h"

#include "compressor/encoding/compress_text.h"

namespace compressor {
namespace {

std::vector<std::uint16_t>* EntriesOf(Settled& out) {
  // A null pointer tells CompressGreedyPrefix that the caller wants no entries recorded.
  return out.keepEntries != EntriesKept::kNone ? &out.entries : nullptr;
}

bool KeepsCharacterCodes(const Settled& out) {
  return out.keepEntries == EntriesKept::kEveryCode;
}

}  // namespace

void GreedyEncoder::Reset() {
  held_.clear();
  byteCount_ = 0;
}

void GreedyEncoder::Feed(std::string_view piece, Settled& out) {
  Encode(piece, false, out);
}

void GreedyEncoder::Finish(Settled& out) {
  // The empty piece adds no text; textEnds alone lets the held characters settle without waiting
  // for more.
  Encode({}, true, out);
}

void GreedyEncoder::FeedLast(std::string_view piece, Settled& out) {
  Encode(piece, true, out);
}

void GreedyEncoder::Encode(std::string_view piece, bool textEnds, Settled& out) {
  std::string_view rest = piece;
  // A piece shorter than a longest match may leave held characters unsettled, so both are joined
  // and whatever remains stays held.
  if (!held_.empty() && (textEnds || piece.size() < kLongestCandidate)) {
    held_.append(piece);
    const std::size_t settled =
        CompressGreedyPrefix(held_, textEnds, dictionary_, out.codes, byteCount_, EntriesOf(out),
                             KeepsCharacterCodes(out));
    out.text.append(held_, 0, settled);
    held_.erase(0, settled);
    return;
  }
  if (!held_.empty()) {
    // The held characters need at most sixteen of the piece to be settled;
    // the rest of the piece is encoded where it lies, without a copy.
    const std::size_t held = held_.size();
    held_.append(piece.substr(0, kLongestCandidate));
    const std::size_t settled = CompressGreedyPrefix(
        held_, false, dictionary_, out.codes, byteCount_, EntriesOf(out), KeepsCharacterCodes(out));
    out.text.append(held_, 0, settled);
    // Fewer than sixteen characters stay unsettled, so settled exceeds held and the subtraction
    // cannot wrap. With 5 held and 16 appended, at least 6 of the 21 settle, and rest starts at
    // least one character into the piece.
    rest = piece.substr(settled - held);
    // Unsettled characters left here all come from the piece and are still in rest; keeping them
    // would encode them twice.
    held_.clear();
  }
  const std::size_t settled = CompressGreedyPrefix(
      rest, textEnds, dictionary_, out.codes, byteCount_, EntriesOf(out), KeepsCharacterCodes(out));
  out.text.append(rest.substr(0, settled));
  // The tail is copied because piece is only a view, whose characters need not outlive this call.
  held_.assign(rest.substr(settled));
}

}  // namespace compressor
