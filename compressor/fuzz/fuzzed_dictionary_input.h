// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "gametext/compression_table.h"

namespace fuzzing {

// A compressor fuzzer's input:
//   1 byte   mode: bit 0 uses the built-in dictionary, bit 1 keeps bytes as they
//            are instead of folding them onto a few characters
//   1 byte   the text's length, taken modulo 65
//   text
//   the dictionary: entries 0, 1, 2... separated by 0x00, as a ROM holds them
// Folding bytes onto " ab.A'/@" makes equal entries, shared prefixes and
// matches common, which is where the engines could differ.
struct CompressorInput {
  bool builtIn;
  std::string text;
  gametext::CompressionTable table;
};

CompressorInput ReadCompressorInput(const std::uint8_t* data, std::size_t size);

std::vector<std::uint8_t> CompressorInputBytes(bool builtIn, bool raw, const std::string& text,
                                               const gametext::CompressionTable& table);

}  // namespace fuzzing
