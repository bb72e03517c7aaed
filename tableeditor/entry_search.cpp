// SPDX-License-Identifier: GPL-3.0-or-later
#include "tableeditor/entry_search.h"

namespace tableeditor {

// Compares entries one by one in rising index order and stops at the first match, so a later
// duplicate goes unseen.
std::optional<std::size_t> FindEntry(const gametext::CompressionTable& table,
                                     std::string_view text) {
  for (std::size_t index = 1; index < table.size(); ++index) {
    if (table[index] == text) {
      return index;
    }
  }
  return std::nullopt;
}

}  // namespace tableeditor
