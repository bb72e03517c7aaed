// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "compressor/dictionary/dictionary.h"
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

  const gametext::CompressionTable& CompressionTable() const { return loaded_.Table(); }

  // Replaces the loaded dictionary; the flag stays.
  void ReplaceCompressionTable(const gametext::CompressionTable& table);

  // The dictionary the flag selects.
  const Dictionary& Active() const;

 private:
  bool useLoadedTable_ = false;
  Dictionary loaded_;
};

}  // namespace compressor
