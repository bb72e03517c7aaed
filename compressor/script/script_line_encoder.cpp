// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/script/script_line_encoder.h"

#include <algorithm>
#include <utility>
#include <variant>

namespace compressor {
namespace {

bool IsLowerDigit(char character) {
  return character >= 'a' && character <= 'f';
}

void AppendUpperCased(std::string& text, std::string_view written) {
  const std::size_t from = text.size();
  text.append(written);
  for (std::size_t at = from; at < text.size(); ++at) {
    if (IsLowerDigit(text[at])) {
      text[at] = static_cast<char>(text[at] - 'a' + 'A');
    }
  }
}

}  // namespace

ScriptLineEncoder::ScriptLineEncoder(const Dictionary& dictionary, Encoder& encoder,
                                     bool readGroups, LineSinks sinks)
    : sinks_(std::move(sinks)),
      checked_(
          dictionary, encoder,
          [this](std::string_view codes) {
            if (sinks_.codes) {
              sinks_.codes(codes);
            }
          },
          sinks_.textEntries
              ? std::function<void(std::span<const std::uint16_t>)>(
                    [this](std::span<const std::uint16_t> entries) { sinks_.textEntries(entries); })
              : std::function<void(std::span<const std::uint16_t>)>()),
      reader_(readGroups, {[this](std::string_view text) { TakeText(text); },
                           [this](std::string_view written) { GroupGoesOn(written); },
                           [this](std::string_view written, const CodeGroup& group) {
                             EndGroup(written, group);
                           }}) {}

void ScriptLineEncoder::Feed(std::string_view piece) {
  reader_.Feed(piece);
  // The piece's text that no group followed may go on in the next piece.
  PassText(false);
}

void ScriptLineEncoder::TakeText(std::string_view text) {
  // A refused character may go on in the next piece; the guard takes what
  // it needs to name it.
  if (fault_) {
    return;
  }
  if (!heldText_.empty()) {
    PassText(false);
  }
  heldText_ = text;
}

void ScriptLineEncoder::PassText(bool runEnds) {
  const std::string_view text = std::exchange(heldText_, {});
  if (fault_) {
    return;
  }
  if (text.empty()) {
    // A run that got no text (a line that begins or ends with a group, two
    // groups side by side) encodes to nothing, and a script with codes has
    // many such runs.
    if (runEnds && runHasText_) {
      checked_.Cut();
    }
    return;
  }
  runHasText_ = true;
  textCharacters_ += text.size();
  if (runEnds) {
    checked_.FeedAndCut(text);
  } else {
    checked_.Feed(text);
  }
  if (sinks_.text && !checked_.Refused()) {
    sinks_.text(text);
  }
}

void ScriptLineEncoder::EndRun() {
  PassText(true);
  if (!runHasText_) {
    return;
  }
  runHasText_ = false;
  if (checked_.Refused()) {
    TakeCheckedOutcome(checked_.Finish());
    return;
  }
  if (sinks_.runEnds) {
    sinks_.runEnds();
  }
}

std::size_t ScriptLineEncoder::LinePosition(std::size_t textPosition) const {
  std::size_t groupCharacters = 0;
  for (const GroupPlace& place : groupPlaces_) {
    if (place.textBefore >= textPosition) {
      break;
    }
    groupCharacters = place.charactersThrough;
  }
  return textPosition + groupCharacters;
}

void ScriptLineEncoder::TakeCheckedOutcome(const CheckedOutcome& outcome) {
  // Every character of the text in front of a fault was accepted, and each
  // of them is ASCII, so characters and bytes agree.
  if (const auto* refused = std::get_if<gametext::UnencodableCharacter>(&outcome)) {
    fault_ = gametext::UnencodableCharacter{refused->character, LinePosition(refused->position)};
  } else if (const auto* mismatch = std::get_if<RoundTripMismatch>(&outcome)) {
    fault_ = RoundTripMismatch{LinePosition(mismatch->position)};
  }
}

bool ScriptLineEncoder::OpenGroup() {
  if (fault_ || reader_.Failed()) {
    return false;
  }
  // Ends a refused run too: the guard may still wait for the rest of a
  // character, and bytes on the far side of a group must not complete it.
  if (!groupOpen_) {
    EndRun();
  }
  return !fault_;
}

void ScriptLineEncoder::GroupGoesOn(std::string_view written) {
  if (!OpenGroup()) {
    return;
  }
  if (!groupOpen_) {
    groupOpen_ = true;
    groupText_.clear();
  }
  // The group goes out whole when it closes: one piece instead of one for
  // each piece of the line it was cut into.
  AppendUpperCased(groupText_, written);
  groupCharacters_ += written.size();
}

void ScriptLineEncoder::EndGroup(std::string_view written, const CodeGroup& group) {
  if (!OpenGroup()) {
    return;
  }
  groupCharacters_ += written.size();
  groupPlaces_.push_back({textCharacters_, groupCharacters_});
  groupBytes_ += group.byteCount;
  if (sinks_.group) {
    sinks_.group(group);
  }
  if (!sinks_.codes) {
    groupOpen_ = false;
    return;
  }
  if (!groupOpen_ && std::none_of(written.begin(), written.end(), IsLowerDigit)) {
    sinks_.codes(written);
    return;
  }
  if (!groupOpen_) {
    groupText_.clear();
  }
  groupOpen_ = false;
  AppendUpperCased(groupText_, written);
  sinks_.codes(groupText_);
}

LineOutcome ScriptLineEncoder::Finish() {
  const std::optional<CodeGroupFault> groupFault = reader_.Finish();
  // The guard's verdict on the line's runs, taken as one text, whose end
  // ends the last run; the encoder stops at a refused character before the
  // reader can pass it, so a fault of the text always comes first in the line.
  const CheckedOutcome verdict = checked_.Finish();
  if (!fault_) {
    TakeCheckedOutcome(verdict);
    if (!fault_ && runHasText_ && sinks_.runEnds) {
      sinks_.runEnds();
    }
  }
  LineOutcome outcome = LineSize{0, 0, 0};
  if (fault_) {
    outcome = *fault_;
  } else if (groupFault) {
    outcome = *groupFault;
  } else {
    const auto& text = std::get<EncodedSize>(verdict);
    outcome =
        LineSize{text.byteCount + groupBytes_, text.characterCount + groupBytes_, groupBytes_};
  }
  fault_.reset();
  heldText_ = {};
  runHasText_ = false;
  groupOpen_ = false;
  groupBytes_ = 0;
  textCharacters_ = 0;
  groupCharacters_ = 0;
  groupPlaces_.clear();
  return outcome;
}

}  // namespace compressor
