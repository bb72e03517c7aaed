// SPDX-License-Identifier: GPL-3.0-or-later
#include "tableeditor/entry_batch.h"

#include <algorithm>
#include <stdexcept>

namespace tableeditor {

// Plans a batch without touching the image: the result is either the writes needed, sorted by
// entry, or the refused edits, sorted by line. One refusal withholds all the writes, yet the loop
// goes on so that one run can name each bad line. TableAfter works out the dictionary that the
// writes should leave.
BatchPlan PlanBatch(const std::vector<EntryEdit>& edits, const gametext::CompressionTable& table,
                    const std::vector<FoundEntry>& entries) {
  if (entries.size() != gametext::kCompressionTableSize) {
    throw std::invalid_argument("a batch is planned with every entry of the dictionary found");
  }
  std::vector<EntryWrite> writes;
  std::vector<RefusedEdit> refused;
  // Holds the line that first gave each entry. 0 means none yet, so lines must be numbered from 1.
  std::vector<std::size_t> lineOfEntry(gametext::kCompressionTableSize, 0);
  for (const EntryEdit& edit : edits) {
    if (edit.index < 1 || edit.index >= gametext::kCompressionTableSize) {
      throw std::out_of_range("a dictionary entry to write has an index from 1 to 767");
    }
    if (const std::size_t firstLine = lineOfEntry[edit.index]; firstLine != 0) {
      refused.push_back({edit.line, EntryGivenTwice{edit.index, firstLine}});
      continue;
    }
    // Noted before the edit is judged, so a second line for this entry is refused even if the
    // first changes nothing or is itself refused.
    lineOfEntry[edit.index] = edit.line;
    // An entry holding a byte that reads as nothing lists as less than it
    // holds; its line, left as listed, must still pass untouched.
    const std::string& listed = table[edit.index];
    if (edit.text == listed) {
      continue;
    }
    if (const auto tooLong = CheckListedLength(edit.index, edit.text, listed.size())) {
      refused.push_back({edit.line, SaveRefusal{*tooLong}});
      continue;
    }
    auto planned = PlanEntryWrite(edit.index, entries[edit.index], edit.text, listed.size());
    if (auto* refusal = std::get_if<SaveRefusal>(&planned)) {
      refused.push_back({edit.line, std::move(*refusal)});
      continue;
    }
    EntryWrite& write = std::get<EntryWrite>(planned);
    // A text unlike the listed one can still come to the bytes already there, such as one lacking
    // only the trailing blanks that padding restores.
    if (write.newBytes != write.oldBytes) {
      writes.push_back(std::move(write));
    }
  }
  if (!refused.empty()) {
    std::stable_sort(refused.begin(), refused.end(),
                     [](const RefusedEdit& a, const RefusedEdit& b) { return a.line < b.line; });
    return refused;
  }
  std::sort(writes.begin(), writes.end(),
            [](const EntryWrite& a, const EntryWrite& b) { return a.index < b.index; });
  return writes;
}

gametext::CompressionTable TableAfter(gametext::CompressionTable table,
                                      const std::vector<EntryWrite>& writes) {
  for (const EntryWrite& write : writes) {
    table[write.index] = write.newText;
    // The entry now holds newly encoded text, so an earlier mark for an unreadable byte no longer
    // applies.
    table.holdsUnreadableByte.reset(write.index);
  }
  return table;
}

}  // namespace tableeditor
