// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "compressor/encoding/compress_text.h"
#include "compressor/tests/support/literal_lookups.h"
#include "gametext/code_notation.h"
#include "gametext/game_charset.h"

namespace testsupport {

// The compression engine as first designed: exactly one step per input
// character, sixteen candidates per step, and the lookups talking to it only
// through the shared MatchLength. It is slow on purpose; the product's
// engine must give the same code text and byte count on every encodable text.
template <typename Lookup>
compressor::Compression LiteralCompressText(std::string_view text, Lookup lookup) {
  std::int16_t MatchLength = 0;
  compressor::Compression result{{}, 0, text.size()};
  std::size_t consumed = 0;
  for (std::size_t step = 0; step < text.size(); ++step) {
    std::size_t bestLength = 0;
    std::string bestCode;
    for (std::size_t j = 1; j <= 16; ++j) {
      const std::string_view candidate =
          consumed < text.size() ? text.substr(consumed, j) : std::string_view();
      std::string code = lookup(candidate, MatchLength);
      if (MatchLength > 0 && static_cast<std::size_t>(MatchLength) > bestLength) {
        bestCode = std::move(code);
        bestLength = static_cast<std::size_t>(MatchLength);
      }
    }
    if (bestCode.size() == 4) {
      result.byteCount += 1;
    } else if (bestCode.size() == 7) {
      result.byteCount += 2;
    }
    result.codeText += bestCode;
    MatchLength = 0;
    consumed += bestLength;
  }
  return result;
}

// The lookups in the form LiteralCompressText takes.
inline auto LiteralCompare2() {
  return [](std::string_view InText, std::int16_t& MatchLength) {
    return Compare2(InText, MatchLength);
  };
}

inline auto LiteralCompareTable(const gametext::CompressionTable& table) {
  return [&table](std::string_view InText, std::int16_t& MatchLength) {
    return CompareTable(InText, table, MatchLength);
  };
}

}  // namespace testsupport
