// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/fit/free_slots.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace compressor {
namespace {

// Each case sets one entry in a table that already holds two free entries, 1 and 10, and compares
// the whole list from FreeSlots with the expected one. A case departs from the rule in at most one
// way, so a wrong result points to the condition its trace names.
TEST(FreeSlots, TakesEveryEntryOfThreeToSixteenReadableBytesThatIsNotKept) {
  const struct {
    const char* name;
    std::size_t index;
    std::optional<std::size_t> size;
    bool unreadable;
    bool kept;
    bool free;
  } cases[] = {
      {"entry 0", 0, 5, false, false, false},
      {"two bytes", 20, 2, false, false, false},
      {"three bytes", 21, 3, false, false, true},
      {"sixteen bytes", 22, 16, false, false, true},
      {"seventeen bytes", 23, 17, false, false, false},
      {"an unreadable byte", 24, 5, true, false, false},
      {"kept", 25, 5, false, true, false},
      {"the file ends in or before it", 26, std::nullopt, false, false, false},
      {"the last entry", 767, 4, false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gametext::CompressionTable table;
    gametext::EntrySizes sizes;
    // Free entries beside it, so that the rule is seen to pick out the one
    // entry and leave the others.
    for (const std::size_t index : {std::size_t{1}, std::size_t{10}}) {
      sizes[index] = 4;
      table[index] = "abcd";
    }
    sizes[c.index] = c.size;
    // An entry without a size still gets three characters, a length that would pass, so only the
    // missing size can rule it out.
    table[c.index] = std::string(c.size.value_or(3), 'x');
    table.holdsUnreadableByte[c.index] = c.unreadable;
    std::set<std::size_t> kept;
    if (c.kept) {
      kept.insert(c.index);
    }
    // The comparison is ordered: the case's slot goes last, which fits rising indexes because 21,
    // 22 and 767 lie above 10.
    std::vector<FitSlot> expected = {{1, 4}, {10, 4}};
    if (c.free) {
      expected.push_back({c.index, *c.size});
    }
    const std::vector<FitSlot> slots = FreeSlots(table, sizes, kept);
    EXPECT_EQ(slots, expected);
  }
}

}  // namespace
}  // namespace compressor
