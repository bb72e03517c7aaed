// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <variant>
#include <vector>

#include "gametext/compression_table.h"
#include "tableeditor/entries_in_image.h"
#include "tableeditor/entry_write_plan.h"
#include "tableeditor/save_refusal.h"

namespace tableeditor {

// A new text for one entry, as one line of a list gives it.
struct EntryEdit {
  std::size_t line;   // 1-based, to name it in a message
  std::size_t index;  // 1 to 767
  std::string text;   // UTF-8
};

// An entry given a text on two lines: which one is meant is not for us to
// guess.
struct EntryGivenTwice {
  std::size_t index;
  std::size_t firstLine;
  friend bool operator==(const EntryGivenTwice&, const EntryGivenTwice&) = default;
};

using EditRefusal = std::variant<SaveRefusal, EntryGivenTwice>;

struct RefusedEdit {
  std::size_t line;
  EditRefusal refusal;
  friend bool operator==(const RefusedEdit&, const RefusedEdit&) = default;
};

// The writes of a batch in entry order, or every edit refused, in line order.
using BatchPlan = std::variant<std::vector<EntryWrite>, std::vector<RefusedEdit>>;

// Checks every edit against the image as it is now, before a byte is written:
// `table` is its dictionary as read, `entries` what FindEntriesThrough found
// through entry 767. An edit whose text is the entry's text as listed, or
// whose bytes padded to the entry's length are the bytes it holds, changes
// nothing and is left out; an entry given twice is refused on its second line;
// every other edit goes through CheckListedLength and PlanEntryWrite, as a
// single save does.
BatchPlan PlanBatch(const std::vector<EntryEdit>& edits, const gametext::CompressionTable& table,
                    const std::vector<FoundEntry>& entries);

// `table` as it will read once `writes` are in the image.
gametext::CompressionTable TableAfter(gametext::CompressionTable table,
                                      const std::vector<EntryWrite>& writes);

}  // namespace tableeditor
