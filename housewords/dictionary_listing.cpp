// SPDX-License-Identifier: GPL-3.0-or-later
#include "housewords/dictionary_listing.h"

#include "gametext/code_notation.h"
#include "housewords/json_string.h"

namespace housewords {

// Writes the same entries either as tab-separated lines or as one JSON array. The text goes
// through JsonString in both forms, so a tab or line break inside an entry cannot split its line.
void PrintEntries(std::ostream& out, const std::vector<ListedEntry>& entries, bool json) {
  if (json) {
    out << "[\n";
  }
  for (std::size_t at = 0; at < entries.size(); ++at) {
    const ListedEntry& entry = entries[at];
    const std::string code = gametext::DictionaryCodeText(entry.index);
    const std::string text = JsonString(entry.text);
    if (json) {
      // JSON allows no comma after the last element: of three entries, the first two get one.
      out << "  {\"index\": " << entry.index << ", \"code\": \"" << code << "\", \"text\": " << text
          << "}" << (at + 1 == entries.size() ? "" : ",") << "\n";
    } else {
      out << code << "\t" << text << "\n";
    }
  }
  if (json) {
    out << "]\n";
  }
}

}  // namespace housewords
