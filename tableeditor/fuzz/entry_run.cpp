// SPDX-License-Identifier: GPL-3.0-or-later
#include "tableeditor/fuzz/entry_run.h"

#include <algorithm>

#include "gametext/rom_layout.h"

namespace fuzzing {

// Finds an entry by passing `index` 0x00 bytes from the dictionary's start, then running to the
// next one. Both ends stop at the image's size, so an image too short gives an empty run.
EntryRun FindEntryRun(const std::vector<std::uint8_t>& image, std::size_t index) {
  std::size_t at = gametext::LayoutOf(gametext::FormOfSize(image.size())).dictionaryOffset;
  // The step after a 0x00 lands on the next entry: with 41 00 42 43 00 and index 1, begin is 2 and
  // end 4, counted from the dictionary.
  for (std::size_t skipped = 0; skipped < index && at < image.size(); ++at) {
    if (image[at] == 0x00) {
      ++skipped;
    }
  }
  at = std::min(at, image.size());
  std::size_t end = at;
  while (end < image.size() && image[end] != 0x00) {
    ++end;
  }
  return {at, end};
}

}  // namespace fuzzing
