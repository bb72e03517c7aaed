// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/script/code_groups.h"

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

CodeGroupReader::CodeGroupReader(CodeGroupListener listener) : listener_(std::move(listener)) {}

void CodeGroupReader::Fail(CodeGroupFaultKind kind) {
  fault_ = CodeGroupFault{kind, groupPosition_};
}

std::size_t CodeGroupReader::WholeGroupLength(std::string_view piece, std::size_t open) {
  std::size_t at = open + 1;
  while (at + 2 < piece.size() && DigitValue(piece[at]) >= 0 && DigitValue(piece[at + 1]) >= 0) {
    at += 2;
    if (piece[at] == ']') {
      return at + 1 - open;
    }
    if (piece[at] != ' ') {
      return 0;
    }
    ++at;
  }
  return 0;
}

void CodeGroupReader::Feed(std::string_view piece) {
  std::size_t at = 0;
  while (at < piece.size() && !fault_) {
    if (state_ == State::kText) {
      const std::size_t open = piece.find('[', at);
      const std::string_view text = piece.substr(at, open - at);
      if (!text.empty()) {
        listener_.text(text);
        characters_ += CountCharacters(text);
      }
      if (open == std::string_view::npos) {
        return;
      }
      if (listener_.wholeGroup) {
        if (const std::size_t length = WholeGroupLength(piece, open); length != 0) {
          listener_.wholeGroup(piece.substr(open, length));
          characters_ += length;
          at = open + length;
          continue;
        }
      }
      groupPosition_ = characters_ + 1;
      ++characters_;
      at = open + 1;
      state_ = State::kOpened;
      listener_.groupOpens();
      continue;
    }
    const char character = piece[at];
    const int digit = DigitValue(character);
    switch (state_) {
      case State::kOpened:
      case State::kBlank:
        if (digit < 0) {
          Fail(CodeGroupFaultKind::kNotAGroup);
          return;
        }
        high_ = static_cast<std::uint8_t>(digit);
        state_ = State::kHighDigit;
        break;
      case State::kHighDigit:
        if (digit < 0) {
          Fail(CodeGroupFaultKind::kNotAGroup);
          return;
        }
        listener_.groupByte(static_cast<std::uint8_t>(high_ * 16 + digit));
        state_ = State::kByte;
        break;
      case State::kByte:
        if (character == ' ') {
          state_ = State::kBlank;
        } else if (character == ']') {
          listener_.groupCloses();
          state_ = State::kText;
        } else {
          Fail(CodeGroupFaultKind::kNotAGroup);
          return;
        }
        break;
      case State::kText:
        break;
    }
    ++characters_;
    ++at;
  }
}

std::optional<CodeGroupFault> CodeGroupReader::Finish() {
  if (!fault_ && state_ != State::kText) {
    Fail(CodeGroupFaultKind::kUnclosed);
  }
  std::optional<CodeGroupFault> fault = fault_;
  fault_.reset();
  state_ = State::kText;
  characters_ = 0;
  groupPosition_ = 0;
  return fault;
}

std::variant<SplitLine, CodeGroupFault> SplitCodeGroups(std::string_view line) {
  SplitLine split;
  split.texts.emplace_back();
  // The reader hands on views into `line` itself, so adjacent views join.
  CodeGroupReader reader({[&](std::string_view text) {
                            std::string_view& last = split.texts.back();
                            last = last.empty()
                                       ? text
                                       : std::string_view(last.data(), last.size() + text.size());
                          },
                          [&] { split.groups.emplace_back(); },
                          [&](std::uint8_t byte) { split.groups.back().push_back(byte); },
                          [&] { split.texts.emplace_back(); },
                          {}});
  reader.Feed(line);
  if (const auto fault = reader.Finish()) {
    return *fault;
  }
  return split;
}

std::string CodeGroupText(const std::vector<std::uint8_t>& bytes) {
  std::string text = "[";
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    if (at != 0) {
      text += ' ';
    }
    text += kDigits[bytes[at] >> 4];
    text += kDigits[bytes[at] & 0xF];
  }
  return text + "]";
}

std::string CodeGroupMessage(const CodeGroupFault& fault) {
  const std::string where = " at position " + std::to_string(fault.position);
  switch (fault.kind) {
    case CodeGroupFaultKind::kNotAGroup:
      return "Character \"[\"" + where +
             " opens no code group: a group is two-digit hexadecimal bytes separated by single "
             "blanks, such as [1C 02 01].";
    case CodeGroupFaultKind::kUnclosed:
      return "The code group" + where + " does not close before the line ends.";
  }
  return {};
}

}  // namespace compressor
