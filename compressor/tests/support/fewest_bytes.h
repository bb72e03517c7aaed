// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "compressor/dictionary/built_in_dictionary.h"
#include "gametext/compression_table.h"
#include "gametext/game_charset.h"

namespace testsupport {

inline constexpr std::size_t kNoEncoding = std::numeric_limits<std::size_t>::max();

// Every text a two-byte code can stand for: the pieces a candidate of up to
// sixteen characters can reach, from entries that read as what they hold.
inline std::vector<std::string> DictionaryPieces(const gametext::CompressionTable& table) {
  std::vector<std::string> pieces;
  for (std::size_t index = 1; index < table.size(); ++index) {
    if (!table[index].empty() && table[index].size() <= 16 && !table.holdsUnreadableByte[index]) {
      pieces.push_back(table[index]);
    }
  }
  return pieces;
}

inline std::vector<std::string> BuiltInPieces() {
  std::vector<std::string> pieces;
  for (const auto& row : compressor::BuiltInDictionary) {
    pieces.emplace_back(row.phrase);
  }
  return pieces;
}

// The fewest bytes of any encoding of `text`, found by trying every encoding:
// a one-byte code for a character that has one, or a two-byte code for any
// piece the text starts with. Exponential; for short texts only.
inline std::size_t BruteForceFewestBytes(std::string_view text,
                                         const std::vector<std::string>& pieces) {
  if (text.empty()) {
    return 0;
  }
  std::size_t fewest = kNoEncoding;
  if (gametext::CompressorCode(static_cast<unsigned char>(text[0]))) {
    const std::size_t rest = BruteForceFewestBytes(text.substr(1), pieces);
    if (rest != kNoEncoding) {
      fewest = std::min(fewest, 1 + rest);
    }
  }
  for (const std::string& piece : pieces) {
    if (text.starts_with(piece)) {
      const std::size_t rest = BruteForceFewestBytes(text.substr(piece.size()), pieces);
      if (rest != kNoEncoding) {
        fewest = std::min(fewest, 2 + rest);
      }
    }
  }
  return fewest;
}

// The same minimum for long texts: one pass from the end, each position
// trying every piece.
inline std::size_t PlainFewestBytes(std::string_view text, const std::vector<std::string>& pieces) {
  std::vector<std::size_t> fewest(text.size() + 1, kNoEncoding);
  fewest[text.size()] = 0;
  for (std::size_t at = text.size(); at-- > 0;) {
    const std::string_view rest = text.substr(at);
    if (gametext::CompressorCode(static_cast<unsigned char>(text[at])) &&
        fewest[at + 1] != kNoEncoding) {
      fewest[at] = 1 + fewest[at + 1];
    }
    for (const std::string& piece : pieces) {
      if (rest.starts_with(piece) && fewest[at + piece.size()] != kNoEncoding) {
        fewest[at] = std::min(fewest[at], 2 + fewest[at + piece.size()]);
      }
    }
  }
  return fewest[0];
}

}  // namespace testsupport
