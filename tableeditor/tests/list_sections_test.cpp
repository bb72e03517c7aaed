// SPDX-License-Identifier: GPL-3.0-or-later
#include "tableeditor/list_sections.h"

#include <gtest/gtest.h>

#include "gametext/code_notation.h"

namespace tableeditor {
namespace {

// Checks the arithmetic between a table index and its place in the editor's three lists. List 1
// shows indexes 1 to 255, list 2 shows 256 to 511 and list 3 shows 512 to 767. Index 0 has no row,
// which leaves list 1 one row short and shifts its rows by one.
TEST(RangeOfList, NamesTheThreeSectionsWithoutIndexZero) {
  ASSERT_TRUE(RangeOfList(1));
  EXPECT_EQ(RangeOfList(1)->firstIndex, 1u);
  EXPECT_EQ(RangeOfList(1)->rowCount, 255);
  ASSERT_TRUE(RangeOfList(2));
  EXPECT_EQ(RangeOfList(2)->firstIndex, 256u);
  EXPECT_EQ(RangeOfList(2)->rowCount, 256);
  ASSERT_TRUE(RangeOfList(3));
  EXPECT_EQ(RangeOfList(3)->firstIndex, 512u);
  EXPECT_EQ(RangeOfList(3)->rowCount, 256);
  for (const int other : {0, 4, -1, 15}) {
    EXPECT_FALSE(RangeOfList(other)) << other;
  }
}

TEST(PlaceOfIndex, IsTheRowThatListsTheIndex) {
  const struct {
    std::size_t index;
    ListPlace place;
  } cases[] = {
      {1, {1, 0}},     {254, {1, 253}}, {255, {1, 254}}, {256, {2, 0}},
      {511, {2, 255}}, {512, {3, 0}},   {767, {3, 255}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PlaceOfIndex(c.index), c.place) << c.index;
  }
  // Goes there and back for every listed index: 511 is row 255 of list 2, and 256 + 255 is 511
  // again.
  for (std::size_t index = 1; index < gametext::kCompressionTableSize; ++index) {
    const ListPlace place = PlaceOfIndex(index);
    EXPECT_EQ(IndexOfRow(place.WhichList, place.row), index);
  }
}

TEST(CodeLabelText, ShowsTheEntryByteWithoutALeadingZero) {
  // The first byte grows by one per 256 indexes and the second is the rest, in hexadecimal: 511 is
  // 256 + 0xFF, hence "[16 FF]".
  const struct {
    std::size_t index;
    const char* label;
  } cases[] = {
      {1, "[15 1]"},    {0x1A, "[15 1A]"}, {255, "[15 FF]"}, {256, "[16 0]"},
      {511, "[16 FF]"}, {512, "[17 0]"},   {767, "[17 FF]"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CodeLabelText(c.index), c.label) << c.index;
  }
}

}  // namespace
}  // namespace tableeditor
