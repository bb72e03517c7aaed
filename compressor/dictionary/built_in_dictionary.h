// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A phrase dictionary composed for this project, used when no dictionary from
// the game itself is at hand: it lets the compressor give a realistic size
// estimate for English text.
//
// What the table promises: 767 different phrases of 3 to 16 characters, each
// row carrying the code of its dictionary index ("[15 01]" to "[17 FF]"). A
// phrase starts with "@" or has none. Its exact shape (length histogram, how
// many phrases begin or end with a blank or extend another) and the rows other
// code relies on are checked by compressor/tests/built_in_dictionary_test.cpp
// and by compressor/tools/compose_built_in_dictionary.py, which writes it.

#include <array>
#include <cstddef>
#include <string_view>

namespace compressor {

struct BuiltInPhrase {
  std::string_view code;
  std::string_view phrase;
};

inline constexpr std::size_t kBuiltInPhraseCount = 767;

// Row r holds dictionary index r + 1: index 0 has no phrase of its own.
extern const std::array<BuiltInPhrase, kBuiltInPhraseCount> BuiltInDictionary;

}  // namespace compressor
