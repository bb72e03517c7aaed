// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "compressor/dictionary/phrase_index.h"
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

// The first character of UTF-8 `text` that has no compressor code, if any.
std::optional<gametext::UnencodableCharacter> FindRefusedCharacter(std::string_view text);

// The greedy encoding for text that arrives in pieces: encodes `text`, which
// must hold only characters with compressor codes, from its start as far as
// the choice is settled (a match needs the 16 characters ahead of it, unless
// `textEnds`), appends the codes to `out`, adds their bytes to `byteCount`
// and returns how many characters it encoded. The caller passes the rest
// again in front of what follows. With `entries`, the entry of each two-byte
// code is appended to it, and with `characterCodes` kCharacterCode for each
// one-byte code too.
std::size_t CompressGreedyPrefix(std::string_view text, bool textEnds,
                                 const PhraseIndex& dictionary, std::string& out,
                                 std::size_t& byteCount,
                                 std::vector<std::uint16_t>* entries = nullptr,
                                 bool characterCodes = false);

}  // namespace compressor
