/*
 * Checks that codes decode to the text they stand for, while text and codes arrive in separate
 * pieces. Text and Codes each append to their own buffer, and Match strips the prefix the two
 * share, so what remains still waits for its counterpart. Finish belongs after the last piece, and
 * Reset before the object is used for another text.
 */
#include "compressor/round_trip_check.h"

#include <algorithm>
#include <variant>

#include "compressor/decompress_codes.h"

namespace compressor {

RoundTripCheck::RoundTripCheck(const ActiveDictionary& dictionary)
    : RoundTripCheck(dictionary.CompressionTable(), dictionary.UseLoadedTable()) {}

RoundTripCheck::RoundTripCheck(const gametext::CompressionTable& table, bool useLoadedTable)
    : table_(table), useLoadedTable_(useLoadedTable) {}

void RoundTripCheck::Reset() {
  text_.clear();
  decoded_.clear();
  matched_ = 0;
  mismatch_.reset();
}

void RoundTripCheck::Fail(std::size_t position) {
  // The first failure stands, so later ones cannot move the reported position.
  if (!mismatch_) {
    mismatch_ = position;
  }
}

void RoundTripCheck::Match() {
  const std::size_t common = std::min(text_.size(), decoded_.size());
  const auto differ =
      std::mismatch(text_.begin(), text_.begin() + static_cast<long>(common), decoded_.begin());
  const auto same = static_cast<std::size_t>(differ.first - text_.begin());
  if (same < common) {
    // Positions count from 1: with 10 characters matched, "abc" against "abd" agrees for 2 and
    // fails at 13.
    Fail(matched_ + same + 1);
  }
  text_.erase(0, same);
  decoded_.erase(0, same);
  matched_ += same;
}

void RoundTripCheck::Text(std::string_view piece) {
  if (mismatch_) {
    return;
  }
  text_.append(piece);
  Match();
}

void RoundTripCheck::Codes(std::string_view codes) {
  if (mismatch_) {
    return;
  }
  DecompressionOutcome outcome = DecompressCodes(codes, table_, useLoadedTable_);
  if (const auto* refusal = std::get_if<DecompressionRefusal>(&outcome)) {
    // What the codes in front of the unreadable one give back still counts.
    outcome = DecompressCodes(codes.substr(0, refusal->position - 1), table_, useLoadedTable_);
    if (const auto* readable = std::get_if<std::string>(&outcome)) {
      decoded_.append(*readable);
    }
    Match();
    // Changes nothing if Match has just recorded a difference.
    Fail(matched_ + 1);
    return;
  }
  decoded_.append(std::get<std::string>(outcome));
  Match();
}

std::optional<std::size_t> RoundTripCheck::Finish() {
  // A remainder means text without codes or codes without text.
  if (!text_.empty() || !decoded_.empty()) {
    Fail(matched_ + 1);
  }
  return mismatch_;
}

std::string RoundTripMessage(std::size_t position) {
  return "Internal error: the codes do not give back the text from character " +
         std::to_string(position) + " on. No result is shown.";
}

}  // namespace compressor
