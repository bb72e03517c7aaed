#pragma once

#include "compressor/phrase_index.h"
#include "gametext/compression_table.h"

namespace compressor {

// Which dictionary the compressor uses: the built-in one, or the one last read
// from a ROM image. The loaded table stays in memory when the user switches
// back to the built-in dictionary.
class ActiveDictionary {
 public:
  ActiveDictionary();

  bool UseLoadedTable() const { return useLoadedTable_; }
  void SetUseLoadedTable(bool use) { useLoadedTable_ = use; }

  const gametext::CompressionTable& CompressionTable() const { return table_; }

  // Replaces the loaded table and its index together; the flag stays.
  void ReplaceCompressionTable(const gametext::CompressionTable& table);

  // The index the flag selects.
  const PhraseIndex& Index() const;

 private:
  bool useLoadedTable_ = false;
  gametext::CompressionTable table_;
  PhraseIndex loadedIndex_;
};

}  // namespace compressor
