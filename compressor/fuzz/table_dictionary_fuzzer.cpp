// SPDX-License-Identifier: GPL-3.0-or-later
// A table file read as the dictionary, on arbitrary bytes. A dictionary it
// gives, written as a table and read again, is the same dictionary with no
// line passed over; every text it gives has a code for each character; a
// refusal names a line the file has.

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "compressor/dictionary/dictionary_table_text.h"
#include "compressor/dictionary/table_dictionary.h"
#include "gametext/fuzz/fuzz_promise.h"
#include "gametext/game_charset.h"
#include "gametext/utf8.h"

using fuzzing::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  const auto read = compressor::ReadTableDictionary(file);
  if (const auto* refusal = std::get_if<compressor::TableDictionaryRefusal>(&read)) {
    const std::size_t lines =
        static_cast<std::size_t>(std::count(file.begin(), file.end(), '\n')) + 1;
    const std::size_t line = refusal->fault == compressor::TableDictionaryFault::kLine
                                 ? refusal->lineFault.line
                                 : refusal->line;
    Require(refusal->fault == compressor::TableDictionaryFault::kNoEntry ||
                (line >= 1 && line <= lines),
            "a refusal names a line the file has");
    return 0;
  }
  const auto& dictionary = std::get<compressor::TableDictionary>(read);
  Require(dictionary.unknown[0] && !dictionary.unknown.all(), "entry 0 unknown, some entry given");
  for (std::size_t index = 0; index < gametext::kCompressionTableSize; ++index) {
    const std::string& text = dictionary.table[index];
    Require(dictionary.unknown[index] == text.empty(), "an entry is given with a text");
    const std::u32string characters = gametext::DecodeUtf8(text);
    Require(std::all_of(characters.begin(), characters.end(),
                        [](char32_t c) { return gametext::CompressorCode(c).has_value(); }),
            "every character of an entry has a code");
  }
  const std::string written =
      compressor::DictionaryTableText("# again", dictionary.table, dictionary.unknown, {});
  const auto again = compressor::ReadTableDictionary(written);
  Require(std::holds_alternative<compressor::TableDictionary>(again), "a written table reads");
  const auto& reread = std::get<compressor::TableDictionary>(again);
  Require(reread.table == dictionary.table && reread.unknown == dictionary.unknown &&
              reread.passedOver == 0,
          "written and read again, the same dictionary");
  return 0;
}
