// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/script/script_line_encoder.h"

#include <algorithm>
#include <utility>

namespace compressor {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

}  // namespace

ScriptLineEncoder::ScriptLineEncoder(const Dictionary& dictionary, Encoder& encoder,
                                     bool readGroups, LineSinks sinks)
    : readGroups_(readGroups),
      sinks_(std::move(sinks)),
      checked_(dictionary, encoder, [this](std::string_view codes) { sinks_.codes(codes); }),
      groups_({[this](std::string_view text) { TakeText(text); }, [this] { OpenGroup(); },
               [this](std::uint8_t byte) { TakeGroupByte(byte); }, [this] { CloseGroup(); },
               [this](std::string_view written) { TakeWholeGroup(written); }}) {}

void ScriptLineEncoder::Feed(std::string_view piece) {
  if (readGroups_) {
    groups_.Feed(piece);
  } else {
    TakeText(piece);
  }
}

void ScriptLineEncoder::TakeText(std::string_view text) {
  // A refused character may go on in the next piece; the guard takes what
  // it needs to name it.
  if (fault_ || groups_.Failed()) {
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

void ScriptLineEncoder::OpenGroup() {
  if (Refused()) {
    return;
  }
  EndRun();
  if (fault_) {
    return;
  }
  firstByteOfGroup_ = true;
  ++lineCharacters_;
  // The group goes out whole when it closes: one piece instead of one for
  // each byte.
  groupText_.assign(1, '[');
}

void ScriptLineEncoder::TakeGroupByte(std::uint8_t byte) {
  if (Refused()) {
    return;
  }
  if (!firstByteOfGroup_) {
    groupText_ += ' ';
  }
  groupText_ += kHexDigits[byte >> 4];
  groupText_ += kHexDigits[byte & 0xF];
  // The blank in front of every byte but the first, and its two digits.
  lineCharacters_ += firstByteOfGroup_ ? 2 : 3;
  firstByteOfGroup_ = false;
  ++size_.byteCount;
  ++size_.characterCount;
  ++size_.groupByteCount;
}

void ScriptLineEncoder::TakeWholeGroup(std::string_view written) {
  OpenGroup();
  if (Refused()) {
    return;
  }
  // "[", then two digits for every byte and a blank between bytes, then "]".
  const std::size_t bytes = (written.size() - 1) / 3;
  lineCharacters_ += written.size() - 1;
  size_.byteCount += bytes;
  size_.characterCount += bytes;
  size_.groupByteCount += bytes;
  const auto isLowerDigit = [](char character) { return character >= 'a' && character <= 'f'; };
  if (std::none_of(written.begin(), written.end(), isLowerDigit)) {
    sinks_.codes(written);
    return;
  }
  groupText_.assign(written);
  for (char& character : groupText_) {
    if (isLowerDigit(character)) {
      character = static_cast<char>(character - 'a' + 'A');
    }
  }
  sinks_.codes(groupText_);
}

void ScriptLineEncoder::CloseGroup() {
  if (Refused()) {
    return;
  }
  ++lineCharacters_;
  groupText_ += ']';
  sinks_.codes(groupText_);
}

LineOutcome ScriptLineEncoder::Finish() {
  std::optional<CodeGroupFault> groupFault;
  if (readGroups_) {
    groupFault = groups_.Finish();
  }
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
  firstByteOfGroup_ = false;
  return outcome;
}

}  // namespace compressor
