// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/fuzz/fuzzed_dictionary_input.h"

#include <algorithm>

namespace fuzzing {
namespace {

char Fold(std::uint8_t byte, bool raw) {
  static constexpr char kFolded[] = " ab.A'/@";
  return raw ? static_cast<char>(byte) : kFolded[byte & 7];
}

}  // namespace

CompressorInput ReadCompressorInput(const std::uint8_t* data, std::size_t size) {
  CompressorInput input{false, {}, {}};
  if (size < 2) {
    return input;
  }
  input.builtIn = (data[0] & 1) != 0;
  const bool raw = (data[0] & 2) != 0;
  // The literal engine scans 768 entries per candidate: short texts keep
  // the fuzzer fast, and every engine path shows within 64 characters.
  const std::size_t textLength = std::min<std::size_t>(data[1] % 65, size - 2);
  for (std::size_t at = 0; at < textLength; ++at) {
    input.text += Fold(data[2 + at], raw);
  }
  std::size_t index = 0;
  for (std::size_t at = 2 + textLength; at < size && index < input.table.size(); ++at) {
    if (data[at] == 0x00) {
      ++index;
    } else if (data[at] == 0xFF) {
      // Stands for a byte outside the reading table: the reader drops it
      // and marks the entry.
      input.table.holdsUnreadableByte.set(index);
    } else {
      input.table[index] += Fold(data[at], raw);
    }
  }
  // A load leaves at most one character in entry 0: the byte after it is the
  // test byte, which must be 0.
  if (input.table[0].size() > 1) {
    input.table[0].resize(1);
  }
  return input;
}

std::vector<std::uint8_t> CompressorInputBytes(bool builtIn, bool raw, const std::string& text,
                                               const gametext::CompressionTable& table) {
  std::vector<std::uint8_t> bytes = {
      static_cast<std::uint8_t>((builtIn ? 1 : 0) | (raw ? 2 : 0)),
      static_cast<std::uint8_t>(std::min<std::size_t>(text.size(), 64))};
  bytes.insert(bytes.end(), text.begin(), text.begin() + bytes[1]);
  for (const std::string& entry : table) {
    bytes.insert(bytes.end(), entry.begin(), entry.end());
    bytes.push_back(0x00);
  }
  return bytes;
}

}  // namespace fuzzing
