// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/window/active_dictionary.h"

namespace compressor {

// Keeps a dictionary built from the latest table given and lends out that or the built-in one, as
// useLoadedTable_ says.
ActiveDictionary::ActiveDictionary() : loaded_(gametext::CompressionTable{}) {}

void ActiveDictionary::ReplaceCompressionTable(const gametext::CompressionTable& table) {
  loaded_ = Dictionary(table);
}

const Dictionary& ActiveDictionary::Active() const {
  return useLoadedTable_ ? loaded_ : Dictionary::BuiltIn();
}

}  // namespace compressor
