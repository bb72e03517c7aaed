// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/encoding/compress_text.h"

#include <array>
#include <cstdint>
#include <optional>

#include "compressor/encoding/code_writer.h"
#include "compressor/encoding/encoder.h"
#include "gametext/code_notation.h"
#include "gametext/game_charset.h"
#include "gametext/utf8.h"

namespace compressor {
namespace {

// One table lookup per byte: the check runs over every byte of the text.
const std::array<std::uint8_t, 256> kHasNoCompressorCode = [] {
  std::array<std::uint8_t, 256> hasNoCode;
  hasNoCode.fill(1);
  for (char32_t byte = 0; byte < 0x80; ++byte) {
    hasNoCode[byte] = gametext::CompressorCode(byte).has_value() ? 0 : 1;
  }
  return hasNoCode;
}();

}  // namespace

// The compressor's characters are all ASCII, so in a text that passes, bytes
// and characters are the same; the UTF-8 decoding is only needed to tell the
// user where the first refused character stands.
std::optional<gametext::UnencodableCharacter> FindRefusedCharacter(std::string_view text) {
  const auto refused = [text](std::size_t at) {
    return kHasNoCompressorCode[static_cast<unsigned char>(text[at])];
  };
  std::size_t at = 0;
  // Eight bytes with one branch, since most texts pass whole.
  constexpr std::size_t kStep = 8;
  for (; text.size() - at >= kStep; at += kStep) {
    unsigned anyRefused = 0;
    for (std::size_t offset = 0; offset < kStep; ++offset) {
      anyRefused |= refused(at + offset);
    }
    if (anyRefused != 0) {
      break;
    }
  }
  for (; at < text.size(); ++at) {
    if (refused(at) != 0) {
      const std::u32string rest = gametext::DecodeUtf8(text.substr(at, 4));
      return gametext::UnencodableCharacter{rest.front(), at + 1};
    }
  }
  return std::nullopt;
}

std::size_t CompressGreedyPrefix(std::string_view text, bool textEnds,
                                 const PhraseIndex& dictionary, std::string& out,
                                 std::size_t& byteCount, std::vector<std::uint16_t>* entries,
                                 bool characterCodes) {
  const std::size_t settled = textEnds ? text.size()
                              : text.size() >= kLongestCandidate
                                  ? text.size() - kLongestCandidate + 1
                                  : 0;
  // A one-byte code per character is what English comes close to.
  CodeWriter writer(out, gametext::kByteCodeLength * settled);
  std::size_t consumed = 0;
  std::size_t twoByteCodes = 0;
  std::size_t codes = 0;
  while (consumed < settled) {
    const PhraseIndex::Match match = dictionary.LongestMatch(text.substr(consumed));
    // Every character the caller lets through has a code of its own.
    writer.Write(match.code.data(), match.code.size());
    const bool twoBytes = match.code.size() == gametext::kDictionaryCodeLength;
    twoByteCodes += twoBytes ? 1u : 0u;
    if (entries != nullptr && (twoBytes || characterCodes)) {
      entries->push_back(twoBytes ? dictionary.EntryOfCode(match.code) : kCharacterCode);
    }
    ++codes;
    consumed += match.length;
  }
  byteCount += codes + twoByteCodes;
  return consumed;
}

CompressionOutcome CompressText(std::string_view text, const PhraseIndex& dictionary) {
  if (const auto refused = FindRefusedCharacter(text)) {
    return *refused;
  }
  Compression result{{}, 0, text.size()};
  CompressGreedyPrefix(text, true, dictionary, result.codeText, result.byteCount);
  return result;
}

}  // namespace compressor
