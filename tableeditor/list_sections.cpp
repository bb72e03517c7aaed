// SPDX-License-Identifier: GPL-3.0-or-later
#include "tableeditor/list_sections.h"

#include <cassert>

#include "gametext/code_notation.h"
#include "gametext/hex_text.h"

namespace tableeditor {

// Maps between dictionary indices and the rows of three lists, in both directions. List 1 starts
// at index 1 and so has one row fewer than the others, which puts its rows one behind the indices.
// IndexOfRow and PlaceOfIndex undo each other and must change together.
std::optional<ListRange> RangeOfList(int WhichList) {
  switch (WhichList) {
    case 1:
      return ListRange{1, 255};
    case 2:
      return ListRange{256, 256};
    case 3:
      return ListRange{512, 256};
    default:
      return std::nullopt;
  }
}

std::size_t IndexOfRow(int WhichList, int row) {
  const std::optional<ListRange> range = RangeOfList(WhichList);
  assert(range && row >= 0 && row < range->rowCount);
  return range->firstIndex + static_cast<std::size_t>(row);
}

ListPlace PlaceOfIndex(std::size_t index) {
  assert(index >= 1 && index < gametext::kCompressionTableSize);
  if (index < 256) {
    return {1, static_cast<int>(index - 1)};
  }
  // Index 300 gives 300 / 256 = 1, so list 2, and 300 % 256 = 44, its row.
  const auto section = static_cast<int>(index / 256);
  return {section + 1, static_cast<int>(index % 256)};
}

std::string CodeLabelText(std::size_t index) {
  const gametext::DictionaryCode code = gametext::CodeOfIndex(index);
  return "[" + gametext::HexText(code.section) + " " + gametext::HexText(code.entry) + "]";
}

}  // namespace tableeditor
