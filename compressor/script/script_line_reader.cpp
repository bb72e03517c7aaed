// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/script/script_line_reader.h"

#include <cstring>
#include <utility>

#include "gametext/code_notation.h"

namespace compressor {
namespace {

constexpr std::uint64_t kHighBits = 0x8080808080808080u;

// Eight bytes at a time, since every byte of a script passes here.
bool IsAscii(std::string_view text) {
  std::uint64_t highBits = 0;
  std::size_t at = 0;
  for (; at + sizeof(std::uint64_t) <= text.size(); at += sizeof(std::uint64_t)) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + at, sizeof word);
    highBits |= word;
  }
  for (; at < text.size(); ++at) {
    highBits |= static_cast<unsigned char>(text[at]);
  }
  return (highBits & kHighBits) == 0;
}

// Every byte but a UTF-8 continuation byte (10xxxxxx) starts a character.
// Script text is nearly all ASCII, which a cheaper pass tells.
std::size_t CountCharacters(std::string_view text) {
  if (IsAscii(text)) {
    return text.size();
  }
  constexpr std::uint64_t kLowBits = 0x0101010101010101u;
  std::size_t continuations = 0;
  std::size_t at = 0;
  for (; at + sizeof(std::uint64_t) <= text.size(); at += sizeof(std::uint64_t)) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + at, sizeof word);
    // Bit 7 set and bit 6 clear, byte by byte, as a 0 or 1 in each byte;
    // the multiplication sums the eight bytes into the top one (std::popcount
    // would be a library call without the POPCNT instruction).
    const std::uint64_t flags = (word & ~(word << 1) & kHighBits) >> 7;
    continuations += static_cast<std::size_t>((flags * kLowBits) >> 56);
  }
  for (; at < text.size(); ++at) {
    continuations += (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
  }
  return text.size() - continuations;
}

}  // namespace

ScriptLineReader::ScriptLineReader(bool readGroups, ScriptLineListener listener)
    : readGroups_(readGroups), listener_(std::move(listener)) {}

void ScriptLineReader::Feed(std::string_view piece) {
  if (!readGroups_) {
    if (!piece.empty()) {
      listener_.text(piece);
    }
    return;
  }
  if (fault_ || piece.empty()) {
    return;
  }
  std::size_t at = 0;
  if (state_ != GroupState::kOutside) {
    at = ReadGroup(piece, 0, 0);
  }
  while (at < piece.size() && !fault_) {
    const std::size_t open = piece.find('[', at);
    const std::string_view text = piece.substr(at, open - at);
    if (!text.empty()) {
      listener_.text(text);
      characters_ += CountCharacters(text);
    }
    if (open == std::string_view::npos) {
      return;
    }
    groupPosition_ = characters_ + 1;
    state_ = GroupState::kOpened;
    byteCount_ = 0;
    at = ReadGroup(piece, open, open + 1);
  }
}

// Groups are read here and nowhere else.
// Reads from the state the last piece left, and whatever of the group lies
// in this piece goes on as one view, so that a group in one piece is handed
// on whole.
std::size_t ScriptLineReader::ReadGroup(std::string_view piece, std::size_t start, std::size_t at) {
  for (; at < piece.size(); ++at) {
    std::uint8_t byte = 0;
    switch (gametext::AdvanceCodeGroup(state_, high_, piece[at], byte)) {
      case Step::kGoesOn:
        break;
      case Step::kByteRead:
        TakeByte(byte);
        break;
      case Step::kClosed: {
        const std::string_view written = piece.substr(start, at + 1 - start);
        characters_ += written.size();
        listener_.groupEnds(written, ClosedGroup());
        return at + 1;
      }
      case Step::kFault:
        fault_ = CodeGroupFault{CodeGroupFaultKind::kNotAGroup, groupPosition_};
        return piece.size();
    }
  }
  const std::string_view written = piece.substr(start);
  characters_ += written.size();
  listener_.groupGoesOn(written);
  return piece.size();
}

void ScriptLineReader::TakeByte(std::uint8_t byte) {
  if (byteCount_ == 0) {
    first_ = byte;
  } else if (byteCount_ == 1) {
    second_ = byte;
  }
  ++byteCount_;
}

CodeGroup ScriptLineReader::ClosedGroup() const {
  CodeGroup group{byteCount_, std::nullopt};
  if (byteCount_ == 2) {
    const std::size_t index = gametext::IndexOfCode({first_, second_});
    if (index < gametext::kCompressionTableSize) {
      group.entry = index;
    }
  }
  return group;
}

std::optional<CodeGroupFault> ScriptLineReader::Finish() {
  if (!fault_ && state_ != GroupState::kOutside) {
    fault_ = CodeGroupFault{CodeGroupFaultKind::kUnclosed, groupPosition_};
  }
  std::optional<CodeGroupFault> fault = fault_;
  fault_.reset();
  state_ = GroupState::kOutside;
  characters_ = 0;
  groupPosition_ = 0;
  byteCount_ = 0;
  return fault;
}

}  // namespace compressor
