// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/encoding/checked_encoder.h"

#include <algorithm>
#include <utility>

#include "gametext/utf8.h"

namespace compressor {
namespace {

// Encodes text piece by piece and checks that the codes give the text back. Feed screens a piece
// in Accept, the encoder fills `settled_`, and Pass shows text and codes to both checks before the
// sink gets the codes. Cuts split the text into runs whose sizes add up, and Finish gives one
// outcome and restarts. Once a character is refused, nothing more is encoded until then.
constexpr std::size_t kLongestCharacter = 4;

}  // namespace

CheckedEncoder::CheckedEncoder(const Dictionary& dictionary, Encoder& encoder,
                               std::function<void(std::string_view codes)> sink,
                               std::function<void(std::span<const std::uint16_t>)> entrySink,
                               EntriesKept kept)
    : encoder_(encoder),
      roundTrip_(dictionary),
      sink_(std::move(sink)),
      entrySink_(std::move(entrySink)) {
  // Pass empties the entries only when there is a sink for them, so without one they must not be
  // collected.
  settled_.keepEntries = !entrySink_ ? EntriesKept::kNone : kept;
  encoder_.Reset();
  encoder_.SetDrain([this](Settled& settled) { Pass(settled); });
}

CheckedEncoder::~CheckedEncoder() {
  // The drain holds `this`, and the encoder belongs to the caller and may live on.
  encoder_.SetDrain({});
}

void CheckedEncoder::Pass(Settled& settled) {
  // A text whose runs were all cut ends with nothing to pass, once a line.
  if (settled.codes.empty() && settled.text.empty()) {
    return;
  }
  settledText_.Copy(settled.text);
  roundTrip_.TextAndCodes(settled.text, settled.codes);
  // The sink sees a view of a buffer cleared below, so it must copy what it keeps.
  sink_(settled.codes);
  if (entrySink_) {
    entrySink_(settled.entries);
    settled.entries.clear();
  }
  settled.codes.clear();
  settled.text.clear();
}

bool CheckedEncoder::Accept(std::string_view piece) {
  if (refusedPosition_) {
    // A refused character may be split between pieces: its first bytes are kept and later pieces
    // fill them up to four.
    refusedBytes_.append(piece.substr(0, kLongestCharacter - refusedBytes_.size()));
    length_ += piece.size();
    return false;
  }
  if (const auto refused = FindRefusedCharacter(piece)) {
    // Every byte in front of it has a code, so bytes and characters agree.
    refusedPosition_ = length_ + refused->position;
    // With `length_` at 10, position 3 in this piece is 13 in the text and starts at byte 2 of the
    // piece.
    refusedBytes_ = piece.substr(refused->position - 1, kLongestCharacter);
    length_ += piece.size();
    return false;
  }
  length_ += piece.size();
  textSinceCut_ = true;
  settledText_.Original(piece);
  return true;
}

void CheckedEncoder::Feed(std::string_view piece) {
  if (Accept(piece)) {
    encoder_.Feed(piece, settled_);
    Pass(settled_);
  }
}

void CheckedEncoder::FeedAndCut(std::string_view piece) {
  if (Accept(piece)) {
    encoder_.FeedLast(piece, settled_);
    Pass(settled_);
    EndRun();
  }
}

void CheckedEncoder::Cut() {
  if (!refusedPosition_) {
    encoder_.Finish(settled_);
    Pass(settled_);
    EndRun();
  }
}

void CheckedEncoder::EndRun() {
  textSinceCut_ = false;
  // Read before the Reset below: after runs of 5 and 3 bytes this holds 8.
  cutBytes_ += encoder_.ByteCount();
  encoder_.Reset();
  roundTrip_.Cut();
  settledText_.Cut();
}

CheckedOutcome CheckedEncoder::Finish() {
  CheckedOutcome outcome;
  if (refusedPosition_) {
    outcome = gametext::UnencodableCharacter{gametext::DecodeUtf8(refusedBytes_).front(),
                                             *refusedPosition_};
  } else {
    if (textSinceCut_) {
      encoder_.Finish(settled_);
      Pass(settled_);
    }
    const std::optional<std::size_t> codesDiffer = roundTrip_.Finish();
    const std::optional<std::size_t> textDiffers = settledText_.Finish();
    if (codesDiffer || textDiffers) {
      // `length_ + 1` lies past the text and stands for no difference: if only the text differs,
      // at 7 of 20 characters, the smaller of 21 and 7 is 7.
      outcome = RoundTripMismatch{
          std::min(codesDiffer.value_or(length_ + 1), textDiffers.value_or(length_ + 1))};
    } else {
      outcome = EncodedSize{cutBytes_ + encoder_.ByteCount(), length_};
    }
  }
  Restart();
  return outcome;
}

void CheckedEncoder::Restart() {
  encoder_.Reset();
  roundTrip_.Reset();
  settledText_.Reset();
  settled_.codes.clear();
  settled_.text.clear();
  length_ = 0;
  cutBytes_ = 0;
  textSinceCut_ = false;
  refusedPosition_.reset();
  refusedBytes_.clear();
}

CheckedCompression CompressChecked(std::string_view text, const Dictionary& dictionary,
                                   Encoder& encoder) {
  std::string codes;
  CheckedEncoder checked(dictionary, encoder,
                         [&codes](std::string_view piece) { codes.append(piece); });
  checked.Feed(text);
  const CheckedOutcome outcome = checked.Finish();
  if (const auto* size = std::get_if<EncodedSize>(&outcome)) {
    // The codes are handed out only with a size; the other outcomes drop them.
    return Compression{std::move(codes), size->byteCount, size->characterCount};
  }
  if (const auto* refused = std::get_if<gametext::UnencodableCharacter>(&outcome)) {
    return *refused;
  }
  return std::get<RoundTripMismatch>(outcome);
}

}  // namespace compressor
