// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/dictionary/rom_dictionary.h"

#include <gtest/gtest.h>

#include "gametext/file_error.h"
#include "gametext/rom_layout.h"
#include "gametext/tests/support/memory_byte_file.h"
#include "gametext/tests/support/smc_image_builder.h"

namespace compressor {
namespace {

using Refusal = RomDictionaryLoad::Refusal;
using testsupport::MemoryByteFile;
using testsupport::SmcImageBuilder;

// Runs the loader over images built in memory and checks both its verdict and what it hands back.
// A refusal leaves no dictionary, but the image check is reported either way. An image cut short
// ends in an exception instead of a refusal.
TEST(LoadRomDictionary, ReadsTheTableOnlyWhenTheChecksLetItThrough) {
  const struct {
    const char* name;
    SmcImageBuilder image;
    // Lifts the title refusal only: "MOTHER 2" loads with it, while a test byte of 0x2A is refused
    // all the same.
    bool loadOtherTitle;
    Refusal refusal;
    bool boo;
  } cases[] = {
      {"the game", SmcImageBuilder(), false, Refusal::kNone, false},
      {"a ghost", SmcImageBuilder().Title("EARTH BOUND     Boo!"), false, Refusal::kNone, true},
      {"a test byte", SmcImageBuilder().TestByte(0x2A), true, Refusal::kTestByteNotZero, false},
      {"another title", SmcImageBuilder().Title("MOTHER 2"), false, Refusal::kOtherTitle, false},
      {"another title loaded", SmcImageBuilder().Title("MOTHER 2"), true, Refusal::kNone, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryByteFile file(c.image.Build());
    const RomDictionaryLoad load = LoadRomDictionary(file, c.loadOtherTitle);
    EXPECT_EQ(load.refusal, c.refusal);
    EXPECT_EQ(load.check, gametext::CheckRomImage(file));
    EXPECT_EQ(load.check.titleEndsWithBoo, c.boo);
    if (c.refusal == Refusal::kNone) {
      ASSERT_TRUE(load.dictionary.has_value());
      EXPECT_EQ(load.dictionary->table, c.image.ExpectedTable());
      for (std::size_t index = 0; index < gametext::kCompressionTableSize; ++index) {
        // The distance to the next entry's start, less one byte: starts at 10 and 14 give a size
        // of 3. The last index also needs the offset behind the final entry.
        EXPECT_EQ(load.dictionary->entrySizes[index],
                  c.image.EntryOffset(index + 1) - c.image.EntryOffset(index) - 1)
            << index;
      }
    } else {
      EXPECT_FALSE(load.dictionary.has_value());
    }
  }
}

TEST(LoadRomDictionary, AnImageThatEndsInsideTheTableFails) {
  const SmcImageBuilder builder;
  auto bytes = builder.Build();
  // Entries 0 to 99 stay whole and nothing of entry 100 is left.
  bytes.resize(builder.EntryOffset(100));
  MemoryByteFile file(bytes);
  EXPECT_THROW(LoadRomDictionary(file, false), gametext::FileError);
}

}  // namespace
}  // namespace compressor
