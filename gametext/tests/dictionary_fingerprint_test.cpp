// SPDX-License-Identifier: GPL-3.0-or-later
#include "gametext/dictionary_fingerprint.h"

#include <gtest/gtest.h>

#include <vector>

#include "gametext/rom_layout.h"
#include "gametext/tests/support/memory_byte_file.h"
#include "gametext/tests/support/smc_image_builder.h"

namespace gametext {
namespace {

using testsupport::MemoryByteFile;
using testsupport::SmcImageBuilder;

// Checks the 64-bit fingerprint of a dictionary and its text form. Images from the builder are
// read into dictionary bytes, which are then fingerprinted, so the tests cover the path from image
// to digits. They ask that equal bytes give equal fingerprints in either image form, and that the
// changes tried here give different ones.
DictionaryFingerprint FingerprintOfImage(const SmcImageBuilder& builder) {
  MemoryByteFile image(builder.Build());
  return FingerprintOf(ReadDictionaryBytes(image));
}

// Worked out apart from the product, with Python's hashlib over the builder's
// dictionary, so that every platform must give these digits.
TEST(DictionaryFingerprint, OfTheFixtureDictionaryIsFixed) {
  // The digits depend on the builder's default entries as well, so changing those changes this
  // value.
  EXPECT_EQ(FingerprintText(FingerprintOfImage(SmcImageBuilder())), "46265D6F9A61950D");
}

// The fingerprint is of the dictionary, not of where the image keeps it.
TEST(DictionaryFingerprint, IsTheSameForTheSameBytesInEitherForm) {
  const SmcImageBuilder builder = SmcImageBuilder().Entry(9, {0x71, 0x01});
  EXPECT_EQ(FingerprintOfImage(builder),
            FingerprintOfImage(SmcImageBuilder(builder).Form(RomForm::kHeaderless)));
  EXPECT_EQ(FingerprintOfImage(builder), FingerprintOfImage(builder));
}

// Names one byte to change by its entry and its place there; the words appear in the failure
// message.
struct ChangedByte {
  const char* where;
  std::size_t index;
  std::size_t at;  // among the entry's bytes
};

class DictionaryFingerprintOf : public testing::TestWithParam<ChangedByte> {};

TEST_P(DictionaryFingerprintOf, ChangesWithAnySingleByte) {
  MemoryByteFile image(SmcImageBuilder().Entry(5, {0x71, 0x72, 0x73}).Build());
  const DictionaryBytes base = ReadDictionaryBytes(image);
  DictionaryBytes changed = base;
  const auto entry = changed.Entry(GetParam().index);
  // An overwrite begins at the entry's first byte, so the bytes in front of the changed one are
  // written again as they are. For place 1 of entry 5, 0x71 0x72 becomes 0x71 0x01 and 0x73 stays.
  const auto kept = entry.first(GetParam().at + 1);
  std::vector<GameByte> bytes(kept.begin(), kept.end());
  // The new value always differs from the old one and is never 0x00, which the overwrite would
  // refuse.
  bytes.back() = static_cast<GameByte>(bytes.back() == 0x01 ? 0x02 : 0x01);
  ASSERT_TRUE(changed.OverwriteEntryStart(GetParam().index, bytes));
  ASSERT_NE(changed, base);

  EXPECT_NE(FingerprintOf(changed), FingerprintOf(base)) << GetParam().where;
}

// The byte behind entry 5's terminator is the first of entry 6. The last entry is "e767", so its
// last byte is at 3.
INSTANTIATE_TEST_SUITE_P(
    Entries, DictionaryFingerprintOf,
    testing::Values(ChangedByte{"entry 0", 0, 0}, ChangedByte{"the first byte of entry 5", 5, 0},
                    ChangedByte{"in the middle of entry 5", 5, 1},
                    ChangedByte{"in front of entry 5's terminator", 5, 2},
                    ChangedByte{"behind entry 5's terminator", 6, 0},
                    ChangedByte{"the last entry's last byte", kCompressionTableSize - 1, 3}));

// The same bytes cut into other entries are another dictionary.
TEST(DictionaryFingerprint, ChangesWhenATerminatorMoves) {
  // Both runs have the same length and the same letters in the same order: 71 72 00 73 00 against
  // 71 00 72 73 00.
  EXPECT_NE(FingerprintOfImage(SmcImageBuilder().Entry(7, {0x71, 0x72}).Entry(8, {0x73})),
            FingerprintOfImage(SmcImageBuilder().Entry(7, {0x71}).Entry(8, {0x72, 0x73})));
}

TEST(DictionaryFingerprintText, IsSixteenDigitsReadBackInEitherCase) {
  EXPECT_EQ(FingerprintText({0x0123456789ABCDEFu}), "0123456789ABCDEF");
  EXPECT_EQ(FingerprintText({0}), "0000000000000000");
  EXPECT_EQ(ParseFingerprint("0123456789ABCDEF"), DictionaryFingerprint{0x0123456789ABCDEFu});
  EXPECT_EQ(ParseFingerprint("fedcba9876543210"), DictionaryFingerprint{0xFEDCBA9876543210u});
  // In turn: no digits, 15, 17, a letter past F, and a space in place of the first digit.
  for (const char* broken :
       {"", "0123456789ABCDE", "0123456789ABCDEF0", "0123456789ABCDEG", " 123456789ABCDEF"}) {
    EXPECT_FALSE(ParseFingerprint(broken).has_value()) << broken;
  }
}

}  // namespace
}  // namespace gametext
