// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/tests/support/literal_lookups.h"

#include <unordered_map>

#include "compressor/dictionary/built_in_dictionary.h"
#include "gametext/code_notation.h"
#include "gametext/game_charset.h"

namespace testsupport {
namespace {

// Looks a candidate up among the dictionary phrases first and the single characters last, and
// returns its code as text. Compare2 and CompareTable both fall back on CharacterRow, so a coded
// phrase of one character comes before that character's own byte. When nothing matches, the code
// is empty and MatchLength keeps what the caller had in it.
constexpr std::size_t kLongestCandidate = 16;

std::string CharacterRow(std::string_view InText, std::int16_t& MatchLength) {
  if (InText.size() == 1) {
    if (const auto byte = gametext::CompressorCode(static_cast<unsigned char>(InText[0]))) {
      MatchLength = 1;
      return gametext::ByteCodeText(*byte);
    }
  }
  return {};
}

// Every phrase row's text with its code. No text has two rows, so a map gives
// exactly what comparing row after row gives, fast enough for long texts.
const std::unordered_map<std::string_view, std::string>& PhraseRows() {
  static const auto rows = [] {
    std::unordered_map<std::string_view, std::string> codes;
    for (std::size_t row = 0; row < compressor::BuiltInDictionary.size(); ++row) {
      // Rows count from 0 but codes from entry 1, so row 0 gets [15 01].
      codes.emplace(compressor::BuiltInDictionary[row].phrase,
                    gametext::DictionaryCodeText(row + 1));
    }
    return codes;
  }();
  return rows;
}

}  // namespace

std::string Compare2(std::string_view InText, std::int16_t& MatchLength) {
  const auto found = PhraseRows().find(InText);
  if (found != PhraseRows().end()) {
    MatchLength = static_cast<std::int16_t>(InText.size());
    return found->second;
  }
  return CharacterRow(InText, MatchLength);
}

std::string CompareTable(std::string_view InText, const gametext::CompressionTable& table,
                         std::int16_t& MatchLength) {
  if (InText.size() > kLongestCandidate) {
    return {};
  }
  std::string result;
  for (std::size_t index = 0; index < table.size(); ++index) {
    if (table[index] != InText || table.holdsUnreadableByte[index]) {
      continue;
    }
    // An empty candidate that equals an empty entry sets 0 here, which a caller testing for more
    // than 0 takes as no match.
    MatchLength = static_cast<std::int16_t>(InText.size());
    if (index == 0) {
      continue;
    }
    result = gametext::DictionaryCodeText(index);
    // With matches at 20 and 300, 300 wins once the scan ends; with matches at 20 and 260, 260 %
    // 256 = 4 returns at once.
    if (index % 256 < 16) {
      return result;
    }
  }
  if (!result.empty()) {
    return result;
  }
  return CharacterRow(InText, MatchLength);
}

}  // namespace testsupport
