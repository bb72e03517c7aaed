// SPDX-License-Identifier: GPL-3.0-or-later
#include "gametext/dictionary_walk.h"

#include <gtest/gtest.h>

#include "gametext/rom_layout.h"
#include "gametext/tests/support/memory_byte_file.h"
#include "gametext/tests/support/smc_image_builder.h"

namespace gametext {
namespace {

using testsupport::MemoryByteFile;
using testsupport::SmcImageBuilder;

// Steps through a dictionary entry by entry and checks both the bytes handed out and the position
// reported between entries. The byte before the dictionary has to be skipped first; after that,
// each NextEntry call fills the caller's vector and moves past one terminator. A false result
// means that the file ended before the terminator, with the vector holding whatever bytes came
// before the end.
TEST(DictionaryWalk, EntryNStartsAfterNTerminatorsAndEveryEntryIsHandedOutWhole) {
  // Long enough that entries cross the walk's read-ahead blocks.
  const SmcImageBuilder builder =
      SmcImageBuilder().Entry(1, std::vector<GameByte>(5000, 0x91)).Entry(2, {0x8B, 0x13});
  MemoryByteFile file(builder.Build());
  DictionaryWalk walk(file, kByteBeforeDictionaryOffset);
  ASSERT_TRUE(walk.SkipByteBeforeDictionary());
  std::vector<GameByte> bytes;
  for (std::size_t index = 0; index < kCompressionTableSize; ++index) {
    SCOPED_TRACE(index);
    ASSERT_EQ(walk.Position(), builder.EntryOffset(index));
    ASSERT_TRUE(walk.NextEntry(bytes));
    if (index == 1) {
      EXPECT_EQ(bytes, std::vector<GameByte>(5000, 0x91));
    }
    if (index == 2) {
      EXPECT_EQ(bytes, (std::vector<GameByte>{0x8B, 0x13}));
    }
  }
  EXPECT_EQ(walk.Position(), builder.EntryOffset(kCompressionTableSize));
}

TEST(DictionaryWalk, AFileThatEndsInsideAnEntryHandsOutWhatWasThere) {
  const SmcImageBuilder builder = SmcImageBuilder().Entry(1, {0x91, 0x92, 0x93});
  auto image = builder.Build();
  // Two of the three bytes of entry 1 remain, and its terminator is gone.
  image.resize(builder.EntryOffset(1) + 2);
  MemoryByteFile file(image);
  DictionaryWalk walk(file, kByteBeforeDictionaryOffset);
  ASSERT_TRUE(walk.SkipByteBeforeDictionary());
  std::vector<GameByte> bytes;
  ASSERT_TRUE(walk.NextEntry(bytes));
  EXPECT_FALSE(walk.NextEntry(bytes));
  EXPECT_EQ(bytes, (std::vector<GameByte>{0x91, 0x92}));
  // A further call at the end clears the vector, so the partial bytes are not handed out twice.
  EXPECT_FALSE(walk.NextEntry(bytes));
  EXPECT_TRUE(bytes.empty());

  // A file of this size ends just before the byte to be skipped, so even the skip fails.
  image.resize(kByteBeforeDictionaryOffset);
  MemoryByteFile cut(image);
  DictionaryWalk early(cut, kByteBeforeDictionaryOffset);
  EXPECT_FALSE(early.SkipByteBeforeDictionary());
}

}  // namespace
}  // namespace gametext
