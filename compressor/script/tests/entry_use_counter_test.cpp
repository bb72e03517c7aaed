// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/script/entry_use_counter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Uses stay pending until AcceptLine adds them to the totals or DropLine discards them, whether
// they come as a list or singly; the test mixes both endings.
TEST(EntryUseCounter, CountsTheUsesOfAcceptedLinesOnly) {
  compressor::EntryUseCounter counter;
  const std::vector<std::uint16_t> chosen{1, 1, 767, 256};
  counter.Use(chosen);
  counter.AcceptLine();
  const std::vector<std::uint16_t> dropped{1, 2};
  counter.Use(dropped);
  counter.DropLine();
  counter.Use(2);
  counter.AcceptLine();
  counter.Use(3);
  counter.DropLine();
  counter.Use(3);
  counter.Use(3);
  counter.AcceptLine();

  const auto& uses = counter.Uses();
  EXPECT_EQ(uses[1], 2u);
  EXPECT_EQ(uses[2], 1u);
  EXPECT_EQ(uses[3], 2u);
  EXPECT_EQ(uses[256], 1u);
  EXPECT_EQ(uses[767], 1u);
  std::uint64_t total = 0;
  for (const std::uint64_t count : uses) {
    total += count;
  }
  // The accepted lines used 4 + 1 + 2 entries, so a count landing in some other slot would show
  // here.
  EXPECT_EQ(total, 7u);
}

}  // namespace
