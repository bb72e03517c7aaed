// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/fuzz/fuzzed_ccscript_input.h"

#include <algorithm>

namespace fuzzing {
namespace {

constexpr std::string_view kFolded = " ab.A'#/";
constexpr std::uint8_t kSeparator = 0x00;
constexpr std::uint8_t kUnreadable = 0xFF;

}  // namespace

// Input of fewer than two bytes gives the defaults, with an empty module. Entry 0 stays empty in
// every case, as filling starts at entry 1.
CcsModuleInput ReadCcsModuleInput(const std::uint8_t* data, std::size_t size) {
  CcsModuleInput input;
  if (size < 2) {
    return input;
  }
  input.shortest = (data[0] & 1) != 0;
  input.builtIn = (data[0] & 2) != 0;
  // A length that runs past the input is cut to it: data[1] = 200 with size 10 ends the dictionary
  // at 10 and leaves the module empty.
  const std::size_t dictionaryEnd = std::min<std::size_t>(2 + data[1], size);
  std::size_t index = 1;
  for (std::size_t at = 2; at < dictionaryEnd && index < input.table.size(); ++at) {
    // Both markers are tested before the fold, which would turn 0x00 into a space and 0xFF into
    // "/".
    if (data[at] == kSeparator) {
      ++index;
    } else if (data[at] == kUnreadable) {
      input.table.holdsUnreadableByte.set(index);
    } else {
      input.table[index] += kFolded[data[at] % kFolded.size()];
    }
  }
  input.module =
      std::string_view(reinterpret_cast<const char*>(data + dictionaryEnd), size - dictionaryEnd);
  return input;
}

std::vector<std::uint8_t> CcsModuleInputBytes(bool shortest, bool builtIn,
                                              const std::vector<std::string>& entries,
                                              std::string_view module) {
  std::vector<std::uint8_t> dictionary;
  for (const std::string& entry : entries) {
    // The alphabet has 8 characters, so "ab" goes out as 9, 10 and the separator, and 9 % 8 = 1
    // reads back as "a".
    for (const char character : entry) {
      // Folding takes the byte modulo the alphabet's size, which 0 would
      // not survive as the separator.
      dictionary.push_back(static_cast<std::uint8_t>(kFolded.find(character) + kFolded.size()));
    }
    dictionary.push_back(kSeparator);
  }
  // The length must fit in one byte. The cut may fall inside an entry, which then reads back
  // shortened.
  dictionary.resize(std::min<std::size_t>(dictionary.size(), 255));
  std::vector<std::uint8_t> bytes = {
      static_cast<std::uint8_t>((shortest ? 1 : 0) | (builtIn ? 2 : 0)),
      static_cast<std::uint8_t>(dictionary.size())};
  bytes.insert(bytes.end(), dictionary.begin(), dictionary.end());
  bytes.insert(bytes.end(), module.begin(), module.end());
  return bytes;
}

}  // namespace fuzzing
