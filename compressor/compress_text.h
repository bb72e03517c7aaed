#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

#include "compressor/phrase_index.h"
#include "gametext/game_text.h"

namespace compressor {

struct Compression {
  std::string codeText;   // "[15 01][78][99]"
  std::size_t byteCount;  // a four-character code is one byte, a seven-character code two
  std::size_t characterCount;

  friend bool operator==(const Compression&, const Compression&) = default;
};

// Either the compression, or the first character that has no compressor code
// (the text is then refused whole: nothing is emitted for a text that cannot
// be emitted whole).
using CompressionOutcome = std::variant<Compression, gametext::UnencodableCharacter>;

// Encodes UTF-8 `text` greedily: at each position the longest piece of up to
// 16 characters that `dictionary` has a code for, without looking ahead. An
// empty text gives an empty compression.
CompressionOutcome CompressText(std::string_view text, const PhraseIndex& dictionary);

}  // namespace compressor
