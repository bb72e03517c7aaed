// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/decoding/decompress_groups.h"

#include "gametext/code_notation.h"

namespace compressor {
namespace {

bool IsHexDigit(char character) {
  return gametext::kHexDigitValue[static_cast<unsigned char>(character)] != gametext::kNotHexDigit;
}

// The length of the group at the front of `codes`: "[", then two-digit
// bytes separated by single blanks, then "]"; nothing when it is not one.
std::optional<std::size_t> GroupLength(std::string_view codes) {
  if (codes.empty() || codes.front() != '[') {
    return std::nullopt;
  }
  std::size_t at = 1;
  for (;;) {
    if (at + 2 >= codes.size() || !IsHexDigit(codes[at]) || !IsHexDigit(codes[at + 1])) {
      return std::nullopt;
    }
    at += 2;
    if (codes[at] == ']') {
      return at + 1;
    }
    if (codes[at] != ' ') {
      return std::nullopt;
    }
    ++at;
  }
}

}  // namespace

std::optional<DecompressionRefusal> ReadPassingGroups(const CodeReader& reader,
                                                      std::string_view codes, std::string& text) {
  std::size_t done = 0;  // bytes of `codes` read; all of them ASCII
  while (done < codes.size()) {
    const std::string_view rest = codes.substr(done);
    std::optional<DecompressionRefusal> refusal = reader.ReadInto(rest, text);
    if (!refusal) {
      return std::nullopt;
    }
    // Whatever came before the refused code was read as codes, which are
    // ASCII, so its position is its offset.
    const std::size_t offset = refusal->position - 1;
    const std::optional<std::size_t> group = GroupLength(rest.substr(offset));
    if (!group) {
      refusal->position += done;
      return refusal;
    }
    text.append(rest.substr(offset, *group));
    done += offset + *group;
  }
  return std::nullopt;
}

}  // namespace compressor
