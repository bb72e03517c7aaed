/*
 * Keeps a loaded phrase table in step with the index built from it, and hands out either that
 * index or the built-in one by a flag.
 */
#include "compressor/active_dictionary.h"

namespace compressor {

// Reads `table_` while initializing, which works because `table_` is declared before
// `loadedIndex_`.
ActiveDictionary::ActiveDictionary() : loadedIndex_(PhraseIndex::FromCompressionTable(table_)) {}

void ActiveDictionary::ReplaceCompressionTable(const gametext::CompressionTable& table) {
  // Built first, so that an exception while indexing leaves the old table and index paired.
  PhraseIndex index = PhraseIndex::FromCompressionTable(table);
  table_ = table;
  loadedIndex_ = std::move(index);
}

const PhraseIndex& ActiveDictionary::Index() const {
  return useLoadedTable_ ? loadedIndex_ : PhraseIndex::BuiltIn();
}

}  // namespace compressor
