// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "compressor/dictionary/dictionary.h"
#include "compressor/encoding/checked_encoder.h"
#include "compressor/encoding/encoder.h"
#include "compressor/script/code_groups.h"
#include "gametext/game_text.h"

namespace compressor {

// How one line of a script ends: its size (the characters of its text and the
// bytes of its groups, both as bytes of the encoding and as what it stood
// for), or its first fault, placed in the line as a whole.
struct LineSize {
  std::size_t byteCount;       // of the codes, the groups' bytes among them
  std::size_t characterCount;  // of the text, with each group's bytes counted as characters
  std::size_t groupByteCount;

  friend bool operator==(const LineSize&, const LineSize&) = default;
};

using LineOutcome =
    std::variant<LineSize, gametext::UnencodableCharacter, RoundTripMismatch, CodeGroupFault>;

// What a line encoder hands on as it goes.
struct LineSinks {
  // The checked codes, and each group as written ("[1C 02 01]", in pieces),
  // in the order of the line.
  std::function<void(std::string_view codes)> codes;
  // Optional: the text between groups as it comes, and the end of each such
  // run, for whoever counts a second encoding of the same text.
  std::function<void(std::string_view text)> text;
  std::function<void()> runEnds;
};

// Encodes the lines of a script one after another behind the read-back
// guard. With `readGroups`, a control-code group cuts the text: no phrase
// spans it, its bytes go out as written, and the text on either side is
// encoded on its own; without it, a "[" is a character like any other and is
// refused as having no code.
class ScriptLineEncoder {
 public:
  // `dictionary` and `encoder` must outlive this.
  ScriptLineEncoder(const Dictionary& dictionary, Encoder& encoder, bool readGroups,
                    LineSinks sinks);

  // Takes the next piece of the line; any piece may end inside a character
  // or a group.
  void Feed(std::string_view piece);

  // True once the line is known to be refused: what was handed on for it is
  // to be dropped.
  bool Refused() const { return fault_.has_value() || checked_.Refused() || groups_.Failed(); }

  // Ends the line, says how it went, and starts a new one.
  LineOutcome Finish();

 private:
  void TakeText(std::string_view text);
  void EndRun();
  void OpenGroup();
  void TakeGroupByte(std::uint8_t byte);
  void CloseGroup();
  void TakeWholeGroup(std::string_view written);

  const bool readGroups_;
  LineSinks sinks_;
  CheckedEncoder checked_;
  CodeGroupReader groups_;
  bool firstByteOfGroup_ = false;
  bool runHasText_ = false;         // since the last run ended
  std::string groupText_;           // the open group as it will be written
  LineSize size_{0, 0, 0};          // of the runs and groups already ended
  std::size_t lineCharacters_ = 0;  // of the runs and groups already ended, as written
  std::optional<LineOutcome> fault_;
};

}  // namespace compressor
