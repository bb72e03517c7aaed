// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/dictionary/dictionary.h"

#include "compressor/dictionary/built_in_dictionary.h"

namespace compressor {

Dictionary::Dictionary(const gametext::CompressionTable& table) : Dictionary(table, 0) {}

Dictionary::Dictionary(const gametext::CompressionTable& table, std::size_t firstListedEntry)
    : table_(table),
      index_(PhraseIndex::FromCompressionTable(table)),
      firstListedEntry_(firstListedEntry) {}

const Dictionary& Dictionary::BuiltIn() {
  static const Dictionary builtIn = [] {
    gametext::CompressionTable table;
    for (std::size_t row = 0; row < BuiltInDictionary.size(); ++row) {
      table[row + 1] = BuiltInDictionary[row].phrase;
    }
    return Dictionary(table, 1);
  }();
  return builtIn;
}

}  // namespace compressor
