// SPDX-License-Identifier: GPL-3.0-or-later
#include "gametext/rom_layout.h"

#include <gtest/gtest.h>

#include <optional>

#include "gametext/compression_table.h"
#include "gametext/rom_checks.h"
#include "gametext/tests/support/memory_byte_file.h"
#include "gametext/tests/support/smc_image_builder.h"

namespace gametext {
namespace {

using testsupport::MemoryByteFile;
using testsupport::SmcImageBuilder;

// Checks that images with and without the 0x200-byte header are told apart by their size, located
// and read alike. The tests build on each other: first the size decides the form, then the form
// decides the offsets, and last one image is built in both forms and read through the same
// functions. Those functions get only the file, so a wrong form or offset would show up as
// different results.
TEST(RomLayout, TheSizeTellsTheForm) {
  const struct {
    // Only one or more whole 0x8000 banks, alone or with 0x200 bytes more, tell the form: 0x8200
    // leaves 0x200 over. The remainder is not enough, as size 0 leaves none and still tells
    // nothing.
    std::uint64_t size;
    RomForm form;
    std::optional<RomForm> told;  // by the size alone
  } cases[] = {
      {0x300000, RomForm::kHeaderless, RomForm::kHeaderless},  // the game's 3 MiB
      {0x300200, RomForm::kSmc, RomForm::kSmc},
      {0x8000, RomForm::kHeaderless, RomForm::kHeaderless},
      {0x8200, RomForm::kSmc, RomForm::kSmc},
      {0x300100, RomForm::kSmc, std::nullopt},  // neither: read as SMC, as always
      {0x8BE3E, RomForm::kSmc, std::nullopt},
      {0x200, RomForm::kSmc, std::nullopt},  // a header without a bank
      {0x201, RomForm::kSmc, std::nullopt},
      {0x7FFF, RomForm::kSmc, std::nullopt},
      {0, RomForm::kSmc, std::nullopt},
      {1, RomForm::kSmc, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormOfSize(c.size), c.form) << std::hex << c.size;
    EXPECT_EQ(FormToldBySize(c.size), c.told) << std::hex << c.size;
  }
}

TEST(RomLayout, ABareImageHasEveryPart0x200Earlier) {
  // Written out as numbers so that a wrong shift cannot hide behind a shared constant: 0x101C0 -
  // 0x200 = 0xFFC0.
  EXPECT_EQ(LayoutOf(RomForm::kSmc), (RomLayout{0x101C0, 0x8BE3B, 0x8BE3C, 0x8BE3D}));
  EXPECT_EQ(LayoutOf(RomForm::kHeaderless), (RomLayout{0xFFC0, 0x8BC3B, 0x8BC3C, 0x8BC3D}));
}

TEST(RomLayout, BothFormsOfOneImageReadAlike) {
  const auto shape = [](RomForm form) {
    return SmcImageBuilder()
        .Form(form)
        .Title("EARTH BOUND     Boo!")
        .EntryText(1, " in the ")
        .Entry(2, {0x8B, 0x91})
        .EntryText(767, "last");
  };
  MemoryByteFile smc(shape(RomForm::kSmc).Build());
  MemoryByteFile bare(shape(RomForm::kHeaderless).Build());
  ASSERT_EQ(smc.Bytes().size() % 0x8000, 0x200u);
  ASSERT_EQ(bare.Bytes().size() % 0x8000, 0u);
  // Proves that the two images differ in the header alone; otherwise the comparisons below would
  // say nothing about the form.
  ASSERT_EQ(std::vector<std::uint8_t>(smc.Bytes().begin() + 0x200, smc.Bytes().end()),
            bare.Bytes());

  const RomImageCheck check = CheckRomImage(bare);
  EXPECT_EQ(check, CheckRomImage(smc));
  // Equal results could also be equally wrong, so the values themselves are checked as well.
  EXPECT_TRUE(check.IsGameRom());
  EXPECT_TRUE(check.titleEndsWithBoo);

  CompressionTable fromSmc;
  CompressionTable fromBare;
  ReadCompressionTable(smc, fromSmc);
  ReadCompressionTable(bare, fromBare);
  EXPECT_EQ(fromBare, fromSmc);
  EXPECT_EQ(fromBare, shape(RomForm::kHeaderless).ExpectedTable());
  EXPECT_EQ(fromBare[1], " in the ");
  EXPECT_TRUE(fromBare.holdsUnreadableByte[2]);
  // The table size is one past the last index, so this is the offset just behind the terminator of
  // entry 767: the reader stops there.
  EXPECT_EQ(bare.Position(), shape(RomForm::kHeaderless).EntryOffset(kCompressionTableSize));
}

}  // namespace
}  // namespace gametext
