// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/dictionary/dictionary.h"

#include "compressor/dictionary/built_in_dictionary.h"

namespace compressor {

namespace {

// Builds a dictionary from one of three sources: a ROM image's table, a table file's entries or
// the built-in phrases. Each path ends in the private constructor, which copies the table and
// makes the phrase index from it. Entries a table file leaves out are marked and emptied first,
// because the index skips marked entries.
gametext::CompressionTable WithoutUnknown(gametext::CompressionTable table,
                                          const UnknownEntries& unknown) {
  table.holdsUnreadableByte |= unknown;
  for (std::size_t index = 0; index < table.size(); ++index) {
    if (unknown[index]) {
      table[index].clear();
    }
  }
  return table;
}

}  // namespace

Dictionary::Dictionary(const gametext::CompressionTable& table) : Dictionary(table, 0, {}) {}

Dictionary::Dictionary(const gametext::CompressionTable& table, const UnknownEntries& unknown)
    : Dictionary(WithoutUnknown(table, unknown), 1, unknown) {}

Dictionary::Dictionary(const gametext::CompressionTable& table, std::size_t firstListedEntry,
                       const UnknownEntries& unknown)
    : table_(table),
      unknown_(unknown),
      index_(PhraseIndex::FromCompressionTable(table)),
      firstListedEntry_(firstListedEntry) {}

const Dictionary& Dictionary::BuiltIn() {
  static const Dictionary builtIn = [] {
    gametext::CompressionTable table;
    for (std::size_t row = 0; row < BuiltInDictionary.size(); ++row) {
      // Row 0 fills entry 1, so entry 0 keeps its empty text and row 766 fills entry 767, the
      // last.
      table[row + 1] = BuiltInDictionary[row].phrase;
    }
    return Dictionary(table, 1, {});
  }();
  return builtIn;
}

}  // namespace compressor
