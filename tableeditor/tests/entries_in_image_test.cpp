// SPDX-License-Identifier: GPL-3.0-or-later
#include "tableeditor/entries_in_image.h"

#include <gtest/gtest.h>

#include "gametext/rom_layout.h"
#include "gametext/tests/support/memory_byte_file.h"
#include "gametext/tests/support/smc_image_builder.h"

namespace tableeditor {
namespace {

using testsupport::MemoryByteFile;
using testsupport::SmcImageBuilder;
using Bytes = std::vector<std::uint8_t>;

// Checks the walk that finds where the dictionary's entries lie in an image. The builder lays out
// an image in memory, and its own EntryOffset says where an entry should be found. The walk
// returns one result for each index from 0 through the one asked for: an EntryInImage, or the
// refusal that says how the file ended too soon.
TEST(FindEntriesThrough, GivesEachEntrysOffsetAndBytesInBothForms) {
  for (const auto form : {gametext::RomForm::kSmc, gametext::RomForm::kHeaderless}) {
    const SmcImageBuilder builder =
        SmcImageBuilder().Form(form).EntryText(1, "four").Entry(300, {}).Entry(767, {0x8B, 0x71});
    MemoryByteFile image(builder.Build());

    const std::vector<FoundEntry> found = FindEntriesThrough(image, 767);

    // The last index is included, so asking for 767 gives 768 results.
    ASSERT_EQ(found.size(), 768u);
    for (const std::size_t index : {std::size_t{1}, std::size_t{300}, std::size_t{767}}) {
      const auto& entry = std::get<EntryInImage>(found[index]);
      EXPECT_EQ(entry.offset, builder.EntryOffset(index)) << index;
    }
    EXPECT_EQ(std::get<EntryInImage>(found[1]).bytes, (Bytes{0x96, 0x9F, 0xA5, 0xA2}));
    EXPECT_EQ(std::get<EntryInImage>(found[300]).bytes, Bytes{});
    EXPECT_EQ(std::get<EntryInImage>(found[767]).bytes, (Bytes{0x8B, 0x71}));
  }
}

TEST(FindEntriesThrough, SaysWhereTheFileEnds) {
  const SmcImageBuilder builder;
  Bytes cut = builder.Build();
  // Entry 300 is "e300"; the cut keeps its "e3" and loses its 0x00, so it begins but never ends.
  cut.resize(static_cast<std::size_t>(builder.EntryOffset(300) + 2));
  MemoryByteFile image(cut);

  const std::vector<FoundEntry> found = FindEntriesThrough(image, 302);

  ASSERT_EQ(found.size(), 303u);
  EXPECT_TRUE(std::holds_alternative<EntryInImage>(found[299]));
  EXPECT_EQ(found[300], FoundEntry{FileEndsInsideEntry{300}});
  EXPECT_EQ(found[301], FoundEntry{FileEndsBeforeEntry{301}});
  EXPECT_EQ(found[302], FoundEntry{FileEndsBeforeEntry{302}});

  // Sixteen bytes stop short of the dictionary, so even entry 1 never begins.
  MemoryByteFile empty(Bytes(16, 0xEE));
  EXPECT_EQ(FindEntriesThrough(empty, 1)[1], FoundEntry{FileEndsBeforeEntry{1}});
}

}  // namespace
}  // namespace tableeditor
