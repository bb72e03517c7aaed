#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "compressor/built_in_dictionary.h"
#include "compressor/compress_text.h"
#include "compressor/lookups.h"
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

// The built-in lookup as a plain map from every row's text to its code: the
// phrase rows, then the character rows. No text has two rows, so a map gives
// exactly what comparing row after row gives.
class LiteralCompare2 {
 public:
  LiteralCompare2() {
    for (std::size_t row = 0; row < compressor::BuiltInDictionary.size(); ++row) {
      codes_.emplace(std::string(compressor::BuiltInDictionary[row].phrase),
                     gametext::DictionaryCodeText(row + 1));
    }
    for (char32_t c = 0; c < 128; ++c) {
      if (const auto byte = gametext::CompressorCode(c)) {
        codes_.emplace(std::string(1, static_cast<char>(c)), gametext::ByteCodeText(*byte));
      }
    }
  }

  std::string operator()(std::string_view InText, std::int16_t& MatchLength) const {
    const auto found = codes_.find(std::string(InText));
    if (found == codes_.end()) {
      return {};
    }
    MatchLength = static_cast<std::int16_t>(InText.size());
    return found->second;
  }

 private:
  std::unordered_map<std::string, std::string> codes_;
};

// The loaded-dictionary lookup with its linear scan.
inline auto LiteralCompareTable(const gametext::CompressionTable& table) {
  return [&table](std::string_view InText, std::int16_t& MatchLength) {
    return compressor::CompareTable(InText, table, MatchLength);
  };
}

}  // namespace testsupport
