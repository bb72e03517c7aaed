// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "compressor/dictionary/dictionary.h"
#include "compressor/encoding/checked_encoder.h"
#include "compressor/encoding/encoder.h"
#include "compressor/script/line_outcome.h"
#include "compressor/script/script_line_reader.h"
#include "gametext/game_text.h"

namespace compressor {

// What a line encoder hands on as it goes.
struct LineSinks {
  // Optional: the checked codes, and each group as written, upper-cased
  // ("[1C 02 01]"), in the order of the line.
  std::function<void(std::string_view codes)> codes;
  // Optional: the text between groups as it comes, and the end of each such
  // run, for whoever counts a second encoding of the same text.
  std::function<void(std::string_view text)> text;
  std::function<void()> runEnds;
  // Optional: the entries of the checked two-byte codes of the text, as the
  // encoder chose them, and each group as it closes, for whoever counts the
  // entries used.
  std::function<void(std::span<const std::uint16_t> entries)> textEntries;
  std::function<void(const CodeGroup& group)> group;
};

// Encodes the lines of a script one after another behind the read-back
// guard. With `readGroups`, a control-code group cuts the text: no phrase
// spans it, it goes out as written (upper-cased), and the text on either side is
// encoded on its own; without it, a "[" is a character like any other and is
// refused as having no code. The guard checks a line's runs of text as one
// text, cut where the groups stand.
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
  bool Refused() const { return fault_.has_value() || checked_.Refused() || reader_.Failed(); }

  // Ends the line, says how it went, and starts a new one.
  LineOutcome Finish();

 private:
  void TakeText(std::string_view text);
  // Hands the held text on to the guard; with `runEnds`, as the end of its
  // run, in one pass of the encoder.
  void PassText(bool runEnds);
  void EndRun();
  void TakeCheckedOutcome(const CheckedOutcome& outcome);
  // Where a position in the line's text without its groups stands in the line.
  std::size_t LinePosition(std::size_t textPosition) const;
  // False when the line is refused, the run in front of the group included.
  bool OpenGroup();
  void GroupGoesOn(std::string_view written);
  void EndGroup(std::string_view written, const CodeGroup& group);

  LineSinks sinks_;
  CheckedEncoder checked_;
  ScriptLineReader reader_;
  bool groupOpen_ = false;   // its front is in `groupText_`
  bool runHasText_ = false;  // since the last run ended
  // Text the reader handed on in the piece being fed, not yet encoded: when a
  // group follows in the same piece, it is the end of its run.
  std::string_view heldText_;
  std::string groupText_;            // the open group as it will be written
  std::size_t groupBytes_ = 0;       // of the groups already ended
  std::size_t textCharacters_ = 0;   // of the runs so far, without the groups
  std::size_t groupCharacters_ = 0;  // of the groups so far, as written
  struct GroupPlace {
    std::size_t textBefore;         // characters of text in front of the group
    std::size_t charactersThrough;  // of the groups up to this one, as written
  };
  std::vector<GroupPlace> groupPlaces_;  // of this line
  std::optional<LineOutcome> fault_;
};

}  // namespace compressor
