#include "compressor/compress_text.h"

#include <array>
#include <optional>

#include "gametext/game_charset.h"
#include "gametext/utf8.h"

namespace compressor {
namespace {

// One table lookup per byte: the check runs over every byte of the text.
const std::array<bool, 256> kHasCompressorCode = [] {
  std::array<bool, 256> hasCode{};
  for (char32_t byte = 0; byte < 0x80; ++byte) {
    hasCode[byte] = gametext::CompressorCode(byte).has_value();
  }
  return hasCode;
}();

// The compressor's characters are all ASCII, so in a text that passes, bytes
// and characters are the same; the UTF-8 decoding is only needed to tell the
// user where the first refused character stands.
std::optional<gametext::UnencodableCharacter> FirstRefused(std::string_view text) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (!kHasCompressorCode[static_cast<unsigned char>(text[at])]) {
      const std::u32string rest = gametext::DecodeUtf8(text.substr(at, 4));
      return gametext::UnencodableCharacter{rest.front(), at + 1};
    }
  }
  return std::nullopt;
}

}  // namespace

CompressionOutcome CompressText(std::string_view text, const PhraseIndex& dictionary) {
  if (const auto refused = FirstRefused(text)) {
    return *refused;
  }
  Compression result{{}, 0, text.size()};
  result.codeText.reserve(text.size() * 4);
  std::size_t consumed = 0;
  while (consumed < text.size()) {
    const PhraseIndex::Match match = dictionary.LongestMatch(text.substr(consumed));
    // Every character the check above lets through has a code of its own.
    result.codeText += match.code;
    result.byteCount += match.code.size() == 4 ? 1u : 2u;
    consumed += match.length;
  }
  return result;
}

}  // namespace compressor
