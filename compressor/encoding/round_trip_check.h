// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "compressor/decoding/decompress_codes.h"
#include "compressor/dictionary/dictionary.h"

namespace compressor {

// The codes did not give back the text from this 1-based character on.
struct RoundTripMismatch {
  std::size_t position;

  friend bool operator==(const RoundTripMismatch&, const RoundTripMismatch&) = default;
};

// The guard behind every result of the compressor: the codes are read back
// through the dictionary, independently of the index that wrote them, and
// held against the text they were written for. A code that stands for other
// text than the one it replaced is caught before anyone sees the result.
//
// Text and codes may arrive in pieces, in any interleaving; codes arrive
// whole. Memory holds only what one side has that the other has not yet
// matched.
class RoundTripCheck {
 public:
  // `dictionary` must outlive the check.
  explicit RoundTripCheck(const Dictionary& dictionary);

  // Starts a new text.
  void Reset();

  void Text(std::string_view piece);
  void Codes(std::string_view codes);
  // Text and the codes written for it, held against each other in one step.
  void TextAndCodes(std::string_view piece, std::string_view codes);

  // A point in the text where the codes must have given back exactly the
  // text so far: where one run of text ends and the next begins, so that a
  // code cannot give back text from the other side of it unnoticed.
  void Cut();

  // Ends the text. Nothing when the codes gave back exactly the text; else
  // the 1-based position of the first character of the text that they did
  // not give back (one past its end when they gave back more).
  std::optional<std::size_t> Finish();

  // The bytes of text and read-back text held in memory.
  std::size_t HeldBytes() const { return text_.size() + decoded_.size(); }

 private:
  void Match();
  void Fail(std::size_t position);

  CodeReader reader_;
  // Each side's part that the other has not matched yet starts at its offset;
  // matched bytes are dropped from the front only now and then.
  std::string text_;
  std::size_t textStart_ = 0;
  std::string decoded_;
  std::size_t decodedStart_ = 0;
  std::size_t matched_ = 0;
  std::optional<std::size_t> mismatch_;
};

// "Internal error: the codes do not give back the text from character 5 on.
// No result is shown."
std::string RoundTripMessage(std::size_t position);

}  // namespace compressor
