// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/dictionary/rom_dictionary.h"

#include <gtest/gtest.h>

#include <vector>

#include "gametext/file_error.h"
#include "gametext/rom_layout.h"
#include "gametext/tests/support/memory_byte_file.h"
#include "gametext/tests/support/smc_image_builder.h"

namespace compressor {
namespace {

using Refusal = RomDictionaryLoad::Refusal;
using testsupport::MemoryByteFile;
using testsupport::SmcImageBuilder;

// Builds images in memory and compares what loading gives with what the builder says it put there.
// One table of cases covers images that pass or are refused, a second test sets bytes changed in
// memory against an image built with the same change, and the last one cuts the image short.
TEST(LoadRomDictionary, ReadsTheTableOnlyWhenTheChecksLetItThrough) {
  const struct {
    const char* name;
    SmcImageBuilder image;
    // Lifts the title's refusal alone: "MOTHER 2" is refused with false and loads with true, while
    // test byte 0x2A is refused even with true.
    bool loadOtherTitle;
    Refusal refusal;
    // Expected apart from the refusal: the ghost title sets it and still loads.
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
        // One byte between two offsets does not count towards the entry's size: offsets 5 apart
        // mean a size of 4. The last index also needs the offset just past the last entry.
        EXPECT_EQ(load.dictionary->entrySizes[index],
                  c.image.EntryOffset(index + 1) - c.image.EntryOffset(index) - 1)
            << index;
      }
      // The bytes and their fingerprint come with the table, from its read.
      ASSERT_TRUE(load.dictionary->image.has_value());
      EXPECT_EQ(load.dictionary->image->bytes, gametext::ReadDictionaryBytes(file));
      EXPECT_EQ(load.dictionary->image->fingerprint,
                gametext::FingerprintOf(gametext::ReadDictionaryBytes(file)));
    } else {
      EXPECT_FALSE(load.dictionary.has_value());
    }
  }
}

// What is compressed with and what names it are one dictionary: bytes changed
// in memory give the table, sizes and unreadable bytes that an image holding
// them gives, and their own fingerprint.
TEST(RomDictionaryOfBytes, IsWhatAnImageHoldingTheBytesGives) {
  // Both versions of entry 3 take four bytes, so the change moves no later entry.
  const SmcImageBuilder base = SmcImageBuilder().Entry(3, {0x71, 0x72, 0x73, 0x74});
  const SmcImageBuilder changed = SmcImageBuilder(base).Entry(3, {0x81, 0x01, 0x83, 0x74});
  MemoryByteFile baseFile(base.Build());
  MemoryByteFile changedFile(changed.Build());
  gametext::DictionaryBytes bytes = gametext::ReadDictionaryBytes(baseFile);
  // Three bytes are enough: the fourth, 0x74, is the same in both entries.
  const std::vector<gametext::GameByte> write{0x81, 0x01, 0x83};
  ASSERT_TRUE(bytes.OverwriteEntryStart(3, write));

  const RomDictionary fromBytes = RomDictionaryOfBytes(bytes);
  const RomDictionaryLoad fromImage = LoadRomDictionary(changedFile, false);
  ASSERT_TRUE(fromImage.dictionary.has_value());
  EXPECT_EQ(fromBytes.table, fromImage.dictionary->table);
  EXPECT_EQ(fromBytes.entrySizes, fromImage.dictionary->entrySizes);
  EXPECT_EQ(fromBytes.firstUnreadableBytes, fromImage.dictionary->firstUnreadableBytes);
  // Without this, the comparison above could pass with nothing unreadable on either side.
  EXPECT_TRUE(fromBytes.firstUnreadableBytes[3].has_value());
  ASSERT_TRUE(fromBytes.image.has_value());
  EXPECT_EQ(fromBytes.image->bytes, bytes);
  EXPECT_EQ(fromBytes.image->fingerprint, fromImage.dictionary->image->fingerprint);
  // Shows that the fingerprint follows the write rather than the image the bytes were first read
  // from.
  EXPECT_NE(fromBytes.image->fingerprint,
            gametext::FingerprintOf(gametext::ReadDictionaryBytes(baseFile)));
}

TEST(LoadRomDictionary, AnImageThatEndsInsideTheTableFails) {
  const SmcImageBuilder builder;
  auto bytes = builder.Build();
  // Keeps what lies in front of entry 100 and nothing from there on.
  bytes.resize(builder.EntryOffset(100));
  MemoryByteFile file(bytes);
  EXPECT_THROW(LoadRomDictionary(file, false), gametext::FileError);
}

}  // namespace
}  // namespace compressor
