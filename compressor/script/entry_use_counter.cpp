// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/script/entry_use_counter.h"

namespace compressor {

void EntryUseCounter::Use(std::size_t entry) {
  // Entry 5 used three times in a line is listed once, with a count of 3.
  if (lineUses_[entry]++ == 0) {
    touched_.push_back(entry);
  }
}

void EntryUseCounter::AcceptLine() {
  for (const std::size_t index : touched_) {
    uses_[index] += lineUses_[index];
    lineUses_[index] = 0;
  }
  touched_.clear();
}

void EntryUseCounter::DropLine() {
  for (const std::size_t index : touched_) {
    // A count left above zero would keep the entry's next use out of `touched_`.
    lineUses_[index] = 0;
  }
  touched_.clear();
}

}  // namespace compressor
