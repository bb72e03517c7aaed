// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/script/entry_use_counter.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

TEST(EntryUseCounter, CountsCodesAndNamedEntriesOfAcceptedLinesOnly) {
  compressor::EntryUseCounter counter;
  // Cut inside codes, as the pieces of a long line may be.
  counter.Codes("[15 01][78][1");
  counter.Codes("5 01][03][1C 02 01][17 F");
  counter.Codes("F][15 01 02][16 00]");
  counter.AcceptLine();
  counter.Codes("[15 01][15 02]");
  counter.DropLine();
  counter.Codes("[15 02]");
  counter.AcceptLine();
  counter.Use(2);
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
  // A three-byte group that starts like a code is no use of an entry.
  EXPECT_EQ(total, 7u);
}

}  // namespace
