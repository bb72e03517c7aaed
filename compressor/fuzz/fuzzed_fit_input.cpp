// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/fuzz/fuzzed_fit_input.h"

#include <algorithm>
#include <string_view>

namespace fuzzing {
namespace {

constexpr char kCut = '|';
constexpr char kScriptCharacters[] = " abeth.|";
constexpr char kEntryCharacters[] = " abeth.A";
constexpr std::uint8_t kUnreadableByte = 0xFF;
constexpr std::uint8_t kKeepByte = 0xFE;

}  // namespace

FitInput ReadFitInput(const std::uint8_t* data, std::size_t size) {
  FitInput input;
  input.sizes.fill(0);
  if (size < 2) {
    return input;
  }
  input.greedy = (data[0] & 1) != 0;
  const std::size_t length = std::min<std::size_t>(data[1] % (kLongestFitScript + 1), size - 2);
  input.runs.emplace_back();
  for (std::size_t at = 0; at < length; ++at) {
    const char character = kScriptCharacters[data[2 + at] & 7];
    if (character == kCut) {
      input.runs.emplace_back();
    } else {
      input.runs.back() += character;
    }
  }
  std::size_t index = 0;
  std::size_t bytes = 0;
  for (std::size_t at = 2 + length; at < size && index < kMostFitEntries; ++at) {
    if (data[at] == 0x00) {
      input.sizes[index] = bytes;
      bytes = 0;
      ++index;
    } else if (data[at] == kKeepByte) {
      input.kept.insert(index);
    } else {
      ++bytes;
      if (data[at] == kUnreadableByte) {
        input.table.holdsUnreadableByte.set(index);
      } else {
        input.table[index] += kEntryCharacters[data[at] & 7];
      }
    }
  }
  if (index < kMostFitEntries) {
    input.sizes[index] = bytes;
  }
  // A load leaves at most one character in entry 0: the byte after it is the
  // test byte, which must be 0.
  if (input.table[0].size() > 1) {
    input.table[0].resize(1);
    input.sizes[0] = 1;
  }
  return input;
}

std::vector<std::uint8_t> FitInputBytes(bool greedy, const std::string& script,
                                        const std::vector<std::string>& entries) {
  // Characters outside an alphabet are its last one's: a cut, or "A".
  const auto byteOf = [](std::string_view alphabet, char character) {
    return static_cast<std::uint8_t>(std::min<std::size_t>(alphabet.find(character), 7));
  };
  std::vector<std::uint8_t> bytes = {
      static_cast<std::uint8_t>(greedy ? 1 : 0),
      static_cast<std::uint8_t>(std::min(script.size(), kLongestFitScript))};
  for (std::size_t at = 0; at < bytes[1]; ++at) {
    bytes.push_back(byteOf(kScriptCharacters, script[at]));
  }
  for (const std::string& entry : entries) {
    for (const char character : entry) {
      // A byte of 8 or more folds alike and never reads as the terminator.
      bytes.push_back(static_cast<std::uint8_t>(8 + byteOf(kEntryCharacters, character)));
    }
    bytes.push_back(0x00);
  }
  return bytes;
}

}  // namespace fuzzing
