// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/encoding/round_trip_check.h"

#include <algorithm>
#include <cstring>

namespace compressor {

// Holds text against what its codes decode to, in two buffers that may run ahead of each other.
// Text, Codes and TextAndCodes append to them and call Match, which moves both offsets past the
// equal characters and counts these in `matched_`, so positions refer to the whole text although
// matched bytes are dropped. The first failure is kept in `mismatch_` and makes further input be
// ignored until Reset.
RoundTripCheck::RoundTripCheck(const Dictionary& dictionary) : reader_(dictionary) {}

void RoundTripCheck::Reset() {
  text_.clear();
  textStart_ = 0;
  decoded_.clear();
  decodedStart_ = 0;
  matched_ = 0;
  mismatch_.reset();
}

void RoundTripCheck::Fail(std::size_t position) {
  // A later failure must not replace the first: after a mismatch both sides usually have
  // leftovers, which Cut would report again.
  if (!mismatch_) {
    mismatch_ = position;
  }
}

namespace {

// Drops a side's matched front once it is most of the buffer, so that
// dropping costs no more than appending did.
void DropMatched(std::string& side, std::size_t& start) {
  if (start == side.size()) {
    side.clear();
    start = 0;
  } else if (start > side.size() / 2) {
    side.erase(0, start);
    start = 0;
  }
}

}  // namespace

void RoundTripCheck::Match() {
  const std::size_t common = std::min(text_.size() - textStart_, decoded_.size() - decodedStart_);
  const auto text = text_.begin() + static_cast<std::ptrdiff_t>(textStart_);
  const auto decoded = decoded_.begin() + static_cast<std::ptrdiff_t>(decodedStart_);
  std::size_t same = common;
  // Equal stretches are settled by memcmp alone, and the slower search runs when there is a
  // difference to locate. The test for zero keeps the iterators of an empty side from being
  // dereferenced.
  if (common != 0 && std::memcmp(&*text, &*decoded, common) != 0) {
    same = static_cast<std::size_t>(
        std::mismatch(text, text + static_cast<std::ptrdiff_t>(common), decoded).first - text);
  }
  if (same < common) {
    // Positions count from 1: with 4 characters matched earlier and none here, the mismatch is at
    // character 5.
    Fail(matched_ + same + 1);
  }
  textStart_ += same;
  decodedStart_ += same;
  matched_ += same;
  DropMatched(text_, textStart_);
  DropMatched(decoded_, decodedStart_);
}

void RoundTripCheck::Text(std::string_view piece) {
  if (mismatch_) {
    return;
  }
  text_.append(piece);
  Match();
}

void RoundTripCheck::Codes(std::string_view codes) {
  TextAndCodes({}, codes);
}

void RoundTripCheck::TextAndCodes(std::string_view piece, std::string_view codes) {
  if (mismatch_) {
    return;
  }
  text_.append(piece);
  // What the codes in front of a refused one give back still counts.
  const bool refused = reader_.ReadInto(codes, decoded_).has_value();
  Match();
  // This comes after Match, so that `matched_` includes what the codes before the refused one gave
  // back, and a difference found among them keeps its earlier position.
  if (refused) {
    Fail(matched_ + 1);
  }
}

void RoundTripCheck::Cut() {
  if (textStart_ != text_.size() || decodedStart_ != decoded_.size()) {
    Fail(matched_ + 1);
  }
}

std::optional<std::size_t> RoundTripCheck::Finish() {
  Cut();
  return mismatch_;
}

std::string RoundTripMessage(std::size_t position) {
  return "Internal error: the codes do not give back the text from character " +
         std::to_string(position) + " on. No result is shown.";
}

}  // namespace compressor
