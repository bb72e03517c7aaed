// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/script/script_line_reader.h"

#include <cstring>
#include <utility>

#include "gametext/code_notation.h"

namespace compressor {
namespace {

// Every byte but a UTF-8 continuation byte (10xxxxxx) starts a character.
// Counted eight bytes at a time, since every byte of a script passes here.
std::size_t CountCharacters(std::string_view text) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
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

int DigitValue(char character) {
  return gametext::kHexDigitValue[static_cast<unsigned char>(character)];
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

// Groups are read here and nowhere else: one character at a time from the
// state the last piece left, and whatever of the group lies in this piece
// goes on as one view, so that a group in one piece is handed on whole.
std::size_t ScriptLineReader::ReadGroup(std::string_view piece, std::size_t start, std::size_t at) {
  for (; at < piece.size(); ++at) {
    const char character = piece[at];
    const int digit = DigitValue(character);
    switch (state_) {
      case GroupState::kOpened:
      case GroupState::kBlank:
        if (digit < 0) {
          fault_ = CodeGroupFault{CodeGroupFaultKind::kNotAGroup, groupPosition_};
          return piece.size();
        }
        high_ = static_cast<std::uint8_t>(digit);
        state_ = GroupState::kHighDigit;
        break;
      case GroupState::kHighDigit:
        if (digit < 0) {
          fault_ = CodeGroupFault{CodeGroupFaultKind::kNotAGroup, groupPosition_};
          return piece.size();
        }
        TakeByte(static_cast<std::uint8_t>(high_ * 16 + digit));
        state_ = GroupState::kByte;
        break;
      case GroupState::kByte:
        if (character == ' ') {
          state_ = GroupState::kBlank;
        } else if (character == ']') {
          state_ = GroupState::kOutside;
          const std::string_view written = piece.substr(start, at + 1 - start);
          characters_ += written.size();
          listener_.groupEnds(written, ClosedGroup());
          return at + 1;
        } else {
          fault_ = CodeGroupFault{CodeGroupFaultKind::kNotAGroup, groupPosition_};
          return piece.size();
        }
        break;
      case GroupState::kOutside:
        break;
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
