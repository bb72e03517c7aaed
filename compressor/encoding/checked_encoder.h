// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "compressor/dictionary/dictionary.h"
#include "compressor/encoding/compress_text.h"
#include "compressor/encoding/encoder.h"
#include "compressor/encoding/round_trip_check.h"
#include "compressor/encoding/text_agreement.h"
#include "gametext/game_text.h"

namespace compressor {

// The size of a text whose codes were read back and found to give it back.
struct EncodedSize {
  std::size_t byteCount;
  std::size_t characterCount;

  friend bool operator==(const EncodedSize&, const EncodedSize&) = default;
};

// How checking one text ends: accepted, refused at its first character that
// has no code, or caught by the guard.
using CheckedOutcome = std::variant<EncodedSize, gametext::UnencodableCharacter, RoundTripMismatch>;

// An encoder behind the read-back guard, for every front end: the text is
// checked for characters without a code, encoded, and every code the encoder
// settles is read back through the dictionary and held against the text it
// was settled for, before it goes on; that text in turn is held against the
// text that came in. Memory holds what the encoder holds and a few codes
// more, however long the text.
class CheckedEncoder {
 public:
  // `encoder` writes with `dictionary`'s index; both must outlive this. Codes
  // go to `sink` as they are checked; they are a result only when Finish
  // accepts the text, else the caller drops what it was given. With
  // `entrySink`, the entries of the two-byte codes among them go there in
  // step, as the encoder chose them, and with kEveryCode each one-byte code
  // as kCharacterCode too (see Settled).
  CheckedEncoder(const Dictionary& dictionary, Encoder& encoder,
                 std::function<void(std::string_view codes)> sink,
                 std::function<void(std::span<const std::uint16_t> entries)> entrySink = {},
                 EntriesKept kept = EntriesKept::kDictionaryCodes);
  ~CheckedEncoder();
  CheckedEncoder(const CheckedEncoder&) = delete;
  CheckedEncoder& operator=(const CheckedEncoder&) = delete;

  // Takes the next piece of UTF-8 text; any piece may end inside a character.
  void Feed(std::string_view piece);

  // Ends a run of the text without ending the text: no code spans the cut,
  // and the guard holds the codes in front of it to the text in front of it,
  // so runs are checked as one text and yet cannot trade characters. Does
  // nothing once the text is refused.
  void Cut();

  // Feed and Cut of a run's last piece, in one pass of the encoder.
  void FeedAndCut(std::string_view piece);

  // True once the text has shown a character that has no code.
  bool Refused() const { return refusedPosition_.has_value(); }

  // Ends the text, says how it went, and starts a new one.
  CheckedOutcome Finish();

  // The bytes that the guard holds in memory, beside what the encoder holds.
  std::size_t GuardHeldBytes() const { return roundTrip_.HeldBytes(); }

 private:
  // False when `piece` is refused, or follows a refused character.
  bool Accept(std::string_view piece);
  void Pass(Settled& settled);
  void EndRun();
  void Restart();

  Encoder& encoder_;
  RoundTripCheck roundTrip_;
  TextAgreement settledText_;
  std::function<void(std::string_view)> sink_;
  std::function<void(std::span<const std::uint16_t>)> entrySink_;
  Settled settled_;
  std::size_t length_ = 0;     // bytes so far; characters while nothing is refused
  std::size_t cutBytes_ = 0;   // of the codes of the runs in front of the last cut
  bool textSinceCut_ = false;  // the encoder has text it has not finished
  std::optional<std::size_t> refusedPosition_;
  std::string refusedBytes_;  // the refused character's first bytes, to name it
};

// Either the checked codes of a whole text, the first character that has no
// code, or the guard's finding.
using CheckedCompression =
    std::variant<Compression, gametext::UnencodableCharacter, RoundTripMismatch>;

// Encodes the whole of `text` with `encoder` behind the guard.
CheckedCompression CompressChecked(std::string_view text, const Dictionary& dictionary,
                                   Encoder& encoder);

}  // namespace compressor
