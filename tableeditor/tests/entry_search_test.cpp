// SPDX-License-Identifier: GPL-3.0-or-later
#include "tableeditor/entry_search.h"

#include <gtest/gtest.h>

namespace tableeditor {
namespace {

// Checks the lookup from a text to the lowest index that holds exactly it. Most entries read as
// "e" and their index; the few set apart cover a duplicate, a trailing space, a capital letter and
// index 0.
gametext::CompressionTable Table() {
  gametext::CompressionTable table;
  for (std::size_t index = 0; index < table.size(); ++index) {
    table[index] = "e" + std::to_string(index);
  }
  // No other entry has this text, so a search that looked at index 0 would give itself away.
  table[0] = "only zero";
  table[40] = "twice";
  table[600] = "twice";
  table[41] = "end ";
  table[300] = "Case";
  return table;
}

TEST(FindEntry, FindsTheLowestIndexWithExactlyTheText) {
  const gametext::CompressionTable table = Table();
  const struct {
    const char* text;
    std::optional<std::size_t> index;
  } cases[] = {
      {"e1", 1},
      {"e255", 255},
      {"e256", 256},
      {"e767", 767},
      {"twice", 40},
      {"end ", 41},
      {"end", std::nullopt},
      {"Case", 300},
      {"case", std::nullopt},
      {"e25", 25},
      {"only zero", std::nullopt},
      {"e0", std::nullopt},
      {"missing", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FindEntry(table, c.text), c.index) << c.text;
  }
}

}  // namespace
}  // namespace tableeditor
