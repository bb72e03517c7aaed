// SPDX-License-Identifier: GPL-3.0-or-later
#include "tableeditor/dictionary_with_writes.h"

namespace tableeditor {

std::optional<gametext::DictionaryBytes> DictionaryWithWrites(
    gametext::DictionaryBytes dictionary, const std::vector<EntryWrite>& writes) {
  for (const EntryWrite& write : writes) {
    if (write.index >= gametext::kCompressionTableSize ||
        !dictionary.OverwriteEntryStart(write.index, write.newBytes)) {
      return std::nullopt;
    }
  }
  return dictionary;
}

}  // namespace tableeditor
