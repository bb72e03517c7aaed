// SPDX-License-Identifier: GPL-3.0-or-later
#include "tableeditor/entries_in_image.h"

#include <utility>

#include "gametext/dictionary_walk.h"
#include "gametext/rom_layout.h"

namespace tableeditor {

// Records for each entry up to `last` either its offset and bytes or how the file ran out, and
// joins this with the dictionary's texts. Once the file has ended, the loop still adds an element
// per entry, so element i stays entry i.
std::vector<FoundEntry> FindEntriesThrough(gametext::ByteFile& image, std::size_t last) {
  std::vector<FoundEntry> found;
  found.reserve(last + 1);
  gametext::DictionaryWalk walk(image, gametext::LayoutOf(image).byteBeforeDictionaryOffset);
  bool fileEnded = !walk.SkipByteBeforeDictionary();
  for (std::size_t index = 0; index <= last; ++index) {
    if (fileEnded) {
      found.emplace_back(FileEndsBeforeEntry{index});
      continue;
    }
    // Taken before NextEntry moves the walk on.
    const std::uint64_t offset = walk.Position();
    gametext::GameText bytes;
    if (walk.NextEntry(bytes)) {
      found.emplace_back(EntryInImage{offset, std::move(bytes)});
    } else if (bytes.empty()) {
      fileEnded = true;
      found.emplace_back(FileEndsBeforeEntry{index});
    } else {
      // Some bytes came but no end marker, so the file stopped inside this entry.
      fileEnded = true;
      found.emplace_back(FileEndsInsideEntry{index});
    }
  }
  return found;
}

DictionaryInImage ReadDictionaryInImage(gametext::ByteFile& image) {
  DictionaryInImage dictionary;
  gametext::ReadCompressionTable(image, dictionary.table);
  // The last index gives kCompressionTableSize elements, the number PlanBatch demands.
  dictionary.entries = FindEntriesThrough(image, gametext::kCompressionTableSize - 1);
  return dictionary;
}

}  // namespace tableeditor
