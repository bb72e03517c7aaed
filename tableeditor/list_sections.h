// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace tableeditor {

// The list shows one section of the dictionary at a time. `WhichList` names it:
// 1 for section 15 (indices 1 to 255; index 0 is never listed), 2 for section
// 16 (256 to 511), 3 for section 17 (512 to 767).
struct ListRange {
  std::size_t firstIndex;
  int rowCount;
};

// The indices of list `WhichList`, or nothing for a value other than 1, 2, 3.
std::optional<ListRange> RangeOfList(int WhichList);

// The dictionary index of 0-based `row` of list `WhichList`; both must be valid.
std::size_t IndexOfRow(int WhichList, int row);

struct ListPlace {
  int WhichList;
  int row;

  friend bool operator==(const ListPlace&, const ListPlace&) = default;
};

// Where index 1 to 767 is listed.
ListPlace PlaceOfIndex(std::size_t index);

// The code of index 1 to 767 as the window shows it: the entry byte without a
// leading zero, "[15 1]", "[16 0]", "[17 FF]".
std::string CodeLabelText(std::size_t index);

}  // namespace tableeditor
