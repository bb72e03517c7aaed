// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/script/script_line_encoder.h"

#include <algorithm>
#include <utility>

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
      checked_(dictionary, encoder,
               [this](std::string_view codes) {
                 if (sinks_.codes) {
                   sinks_.codes(codes);
                 }
                 if (sinks_.textCodes) {
                   sinks_.textCodes(codes);
                 }
               }),
      reader_(readGroups, {[this](std::string_view text) { TakeText(text); },
                           [this](std::string_view written) { GroupGoesOn(written); },
                           [this](std::string_view written, const CodeGroup& group) {
                             EndGroup(written, group);
                           }}) {}

void ScriptLineEncoder::Feed(std::string_view piece) {
  reader_.Feed(piece);
}

void ScriptLineEncoder::TakeText(std::string_view text) {
  // A refused character may go on in the next piece; the guard takes what
  // it needs to name it.
  if (fault_) {
    return;
  }
  runHasText_ = runHasText_ || !text.empty();
  checked_.Feed(text);
  if (sinks_.text && !checked_.Refused()) {
    sinks_.text(text);
  }
}

void ScriptLineEncoder::EndRun() {
  // A run that got no text (a line that begins or ends with a group, two
  // groups side by side) encodes to nothing; the checked encoder is already
  // as Finish would leave it, and a script with codes has many such runs.
  if (!runHasText_) {
    return;
  }
  runHasText_ = false;
  CheckedOutcome checkedOutcome = checked_.Finish();
  if (const auto* size = std::get_if<EncodedSize>(&checkedOutcome)) {
    size_.byteCount += size->byteCount;
    size_.characterCount += size->characterCount;
    lineCharacters_ += size->characterCount;
    if (sinks_.runEnds) {
      sinks_.runEnds();
    }
    return;
  }
  // Every character in front of the run was accepted, and each of them is
  // ASCII, so the run's own positions move by the characters before it.
  if (auto* refused = std::get_if<gametext::UnencodableCharacter>(&checkedOutcome)) {
    refused->position += lineCharacters_;
    fault_ = *refused;
  } else {
    RoundTripMismatch mismatch = std::get<RoundTripMismatch>(checkedOutcome);
    mismatch.position += lineCharacters_;
    fault_ = mismatch;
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
  lineCharacters_ += written.size();
}

void ScriptLineEncoder::EndGroup(std::string_view written, const CodeGroup& group) {
  if (!OpenGroup()) {
    return;
  }
  lineCharacters_ += written.size();
  size_.byteCount += group.byteCount;
  size_.characterCount += group.byteCount;
  size_.groupByteCount += group.byteCount;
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
  if (!fault_) {
    EndRun();
  }
  // The encoder stops at a refused character before the reader can pass it,
  // so a fault of the text always comes first in the line.
  LineOutcome outcome = size_;
  if (fault_) {
    outcome = *fault_;
  } else if (groupFault) {
    outcome = *groupFault;
  }
  fault_.reset();
  runHasText_ = false;
  size_ = LineSize{0, 0, 0};
  lineCharacters_ = 0;
  groupOpen_ = false;
  return outcome;
}

}  // namespace compressor
