/*
 * Finds the code for one whole candidate text, through the shared PhraseIndex for the built-in
 * phrases or by scanning a given table from the front. Both functions return an empty string when
 * there is no code, so callers must test the result: a match with entry 0 sets MatchLength without
 * giving a code.
 */
#include "compressor/lookups.h"

#include "compressor/phrase_index.h"
#include "gametext/code_notation.h"
#include "gametext/game_charset.h"

namespace compressor {

std::string Compare2(std::string_view InText, std::int16_t& MatchLength) {
  const std::string_view code = PhraseIndex::BuiltIn().Find(InText);
  if (!code.empty()) {
    MatchLength = static_cast<std::int16_t>(InText.size());
  }
  return std::string(code);
}

std::string CompareTable(std::string_view InText, const gametext::CompressionTable& table,
                         std::int16_t& MatchLength) {
  if (InText.size() > kLongestCandidate) {
    return {};
  }
  std::string result;
  for (std::size_t index = 0; index < table.size(); ++index) {
    if (table[index] != InText) {
      continue;
    }
    MatchLength = static_cast<std::int16_t>(InText.size());
    if (index == 0) {
      continue;
    }
    result = gametext::DictionaryCodeText(index);
    // An early index ends the scan; otherwise the last match wins. Matches at 40, 260 and 600 give
    // 260, as 260 % 256 = 4.
    if (index % 256 < 16) {
      return result;
    }
  }
  if (!result.empty()) {
    return result;
  }
  if (InText.size() == 1) {
    if (const auto byte = gametext::CompressorCode(static_cast<unsigned char>(InText[0]))) {
      MatchLength = 1;
      return gametext::ByteCodeText(*byte);
    }
  }
  return {};
}

}  // namespace compressor
