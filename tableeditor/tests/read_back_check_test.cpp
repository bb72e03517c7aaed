// SPDX-License-Identifier: GPL-3.0-or-later
#include "tableeditor/read_back_check.h"

#include <gtest/gtest.h>

#include "gametext/file_error.h"
#include "gametext/tests/support/memory_byte_file.h"
#include "gametext/tests/support/smc_image_builder.h"

namespace tableeditor {
namespace {

using testsupport::MemoryByteFile;
using testsupport::SmcImageBuilder;

// Compares an image with an expected table: the entries whose text or unreadable-byte mark differs
// come back as indexes in ascending order, and a failed read passes through as FileError. Both
// tests build the image in memory and start from the builder's own table, so a difference is one
// the test made.
TEST(EntriesNotAsExpected, NamesEveryEntryThatReadsOtherwise) {
  const SmcImageBuilder builder = SmcImageBuilder().EntryText(7, "seven").Entry(9, {0x71, 0x8B});
  MemoryByteFile image(builder.Build());
  const gametext::CompressionTable asBuilt = builder.ExpectedTable();
  EXPECT_EQ(EntriesNotAsExpected(image, asBuilt), std::vector<std::size_t>{});

  gametext::CompressionTable expected = asBuilt;
  expected[7] = "seven!";
  expected[767] = "";
  // Entry 9 keeps its expected text; the mark alone must get it listed.
  expected.holdsUnreadableByte.reset(9);
  EXPECT_EQ(EntriesNotAsExpected(image, expected), (std::vector<std::size_t>{7, 9, 767}));
}

TEST(EntriesNotAsExpected, PassesOnAFileThatEndsEarly) {
  const SmcImageBuilder builder;
  auto cut = builder.Build();
  // The file stops where entry 500 would begin, so the comparison cannot reach the end.
  cut.resize(static_cast<std::size_t>(builder.EntryOffset(500)));
  MemoryByteFile image(cut);
  EXPECT_THROW(EntriesNotAsExpected(image, builder.ExpectedTable()), gametext::FileError);
}

}  // namespace
}  // namespace tableeditor
