#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "compressor/active_dictionary.h"

namespace compressor {

enum class DecompressionFault {
  kMalformedCode,    // not "[XX]" or "[XX YY]" with hexadecimal digits and a section 15 to 17
  kNoCharacter,      // a one-byte code that no character has
  kEntryZero,        // "[15 00]": the entry before the first phrase, never emitted
  kUnreadableEntry,  // the entry held a byte that reads as nothing, so its text is not its bytes
};

struct DecompressionRefusal {
  DecompressionFault fault;
  std::size_t position;  // 1-based, in characters of the code text: where the code starts
  std::string code;      // the code as written; empty for a malformed code

  friend bool operator==(const DecompressionRefusal&, const DecompressionRefusal&) = default;
};

using DecompressionOutcome = std::variant<std::string, DecompressionRefusal>;

// Turns code notation back into text through the dictionary the flag of
// `dictionary` selects. The codes follow one another with nothing between
// them, written as the compressor writes them ("[78]", "[15 01]") with upper
// or lower case hexadecimal digits. The first code that cannot be read back
// exactly refuses the whole text: nothing is guessed. An empty text gives an
// empty text.
DecompressionOutcome DecompressCodes(std::string_view codes, const ActiveDictionary& dictionary);

// The same through `table` when `useLoadedTable`, else the built-in dictionary.
DecompressionOutcome DecompressCodes(std::string_view codes,
                                     const gametext::CompressionTable& table, bool useLoadedTable);

// The same, appending the text to `text`: what the codes in front of a refused
// one give stays there. For callers that read many pieces into one buffer.
std::optional<DecompressionRefusal> DecompressCodesInto(std::string_view codes,
                                                        const gametext::CompressionTable& table,
                                                        bool useLoadedTable, std::string& text);

// "Code [53] at position 5 stands for no character."
std::string DecompressionMessage(const DecompressionRefusal& refusal);

}  // namespace compressor
