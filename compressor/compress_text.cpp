#include "compressor/compress_text.h"

#include <optional>

#include "gametext/game_charset.h"
#include "gametext/utf8.h"

namespace compressor {
namespace {

// The compressor's characters are all ASCII, so in a text that passes, bytes
// and characters are the same; the UTF-8 decoding is only needed to tell the
// user where the first refused character stands.
std::optional<gametext::UnencodableCharacter> FirstRefused(std::string_view text) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte >= 0x80 || !gametext::CompressorCode(byte)) {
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
