// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "compressor/dictionary/dictionary.h"
#include "gametext/code_notation.h"

namespace compressor {

enum class DecompressionFault {
  kMalformedCode,    // not "[XX]" or "[XX YY]" with hexadecimal digits and a section 15 to 17
  kNoCharacter,      // a one-byte code that no character has
  kEntryZero,        // "[15 00]": the entry before the first phrase, never emitted
  kUnreadableEntry,  // the entry held a byte that reads as nothing, so its text is not its bytes
  kUnknownEntry,     // the table file the dictionary was read from gives no text for the entry
};

struct DecompressionRefusal {
  DecompressionFault fault;
  std::size_t position;  // 1-based, in characters of the code text: where the code starts
  std::string code;      // the code as written; empty for a malformed code

  friend bool operator==(const DecompressionRefusal&, const DecompressionRefusal&) = default;
};

using DecompressionOutcome = std::variant<std::string, DecompressionRefusal>;

// Turns code notation back into text through `dictionary`. The codes follow one another with
// nothing between them, written as the compressor writes them ("[78]", "[15 01]") with upper or
// lower case hexadecimal digits. The first code that cannot be read back exactly refuses the whole
// text: nothing is guessed. An empty text gives an empty text.
DecompressionOutcome DecompressCodes(std::string_view codes, const Dictionary& dictionary);

// The reading of `DecompressCodes` made once for a dictionary, for callers
// that read many pieces: the guard behind every compression reads back all
// that the compressor writes.
class CodeReader {
 public:
  // `dictionary` must outlive the reader.
  explicit CodeReader(const Dictionary& dictionary);

  // Appends the text of `codes` to `text`; what the codes in front of a
  // refused one give stays there.
  std::optional<DecompressionRefusal> ReadInto(std::string_view codes, std::string& text) const;

 private:
  // The length follows from the code's fourth character alone, so that the
  // next code's position waits for nothing else.
  struct FastCode {
    std::size_t entry;       // in the padded table
    std::size_t codeLength;  // gametext::kByteCodeLength or gametext::kDictionaryCodeLength
    bool readable;           // false: the code needs `ReadOne`
  };
  FastCode ReadFast(const unsigned char* code) const;

  // Reads the one code at `at`, the slow and thorough way; advances `at` and
  // `out`, or refuses.
  std::optional<DecompressionRefusal> ReadOne(std::string_view codes, std::size_t& at,
                                              std::string& text, char*& out) const;

  // Every code's text, padded to sixteen bytes so that it is copied in one
  // move: one-byte codes at their byte, two-byte codes from 256 on (a fourth,
  // empty section catches sections past 17). A length of 0 sends the code to
  // `ReadOne`: no character, entry 0, a byte that reads as nothing, an empty
  // or a longer text.
  static constexpr std::size_t kFastEntries = 256 + 4 * 256;
  static constexpr std::size_t kPadded = 16;
  std::vector<std::array<char, kPadded>> padded_;
  std::vector<std::uint8_t> paddedLength_;

  const gametext::CompressionTable& table_;
  const UnknownEntries& unknown_;
};

// "Code [53] at position 5 stands for no character." `dictionaryName` names
// the table file of an unknown entry.
std::string DecompressionMessage(const DecompressionRefusal& refusal,
                                 std::string_view dictionaryName = {});

}  // namespace compressor
