// SPDX-License-Identifier: GPL-3.0-or-later
// The stand-in for CCScript's compiler of ROM writes is checked here, where
// the dictionary module is held against it.
#include "compressor/tests/support/ccscript_rom_writes.h"

#include <gtest/gtest.h>

#include "compressor/tests/support/ccscript_fixtures.h"

namespace testsupport {
namespace {

using Bytes = std::vector<std::uint8_t>;

// One piece per byte, in order, gives an expected value that compares directly with what
// CompileCcsRomWrites returns.
CompiledString BytesPieces(const Bytes& bytes) {
  CompiledString pieces;
  for (const std::uint8_t byte : bytes) {
    pieces.push_back(CompiledByte(byte));
  }
  return pieces;
}

struct ModuleWrites {
  const char* module;
  // No value means the compiler must refuse the module as a whole. An empty list means it compiles
  // and writes nothing, as with PROM[...] and ROMS, which only contain the word ROM.
  std::optional<std::vector<CcsRomWrite>> writes;
};

class CompileCcsRomWritesOf : public testing::TestWithParam<ModuleWrites> {};

TEST_P(CompileCcsRomWritesOf, FindsTheWritesOutsideCommentsAndStrings) {
  EXPECT_EQ(CompileCcsRomWrites(GetParam().module), GetParam().writes) << GetParam().module;
}

// The second module gives the address in decimal: 13155388 is 0xC8BC3C. Its "A" compiles to 0x41 +
// 0x30 = 0x71, and the three writes to 0xC00000 in comments and in a string must not show up.
INSTANTIATE_TEST_SUITE_P(
    Modules, CompileCcsRomWritesOf,
    testing::Values(
        ModuleWrites{"ROM[0xC8BC3C] = \"[50 00 A1]\"\n",
                     std::vector<CcsRomWrite>{{0xC8BC3C, BytesPieces({0x50, 0x00, 0xA1})}}},
        ModuleWrites{"x: \"Hi\"\n  ROM [ 13155388 ]=\"A[01]\" // ROM[0xC00000] = \"[02]\"\n"
                     "/* ROM[0xC00000] = \"[03]\" */ \"ROM[0xC00000] = \"\n",
                     std::vector<CcsRomWrite>{{0xC8BC3C, BytesPieces({0x71, 0x01})}}},
        ModuleWrites{"PROM[0xC00000] = 1 ROMS\n", std::vector<CcsRomWrite>{}},
        ModuleWrites{"ROM[0xC00000] = \"[01\n", std::nullopt},
        ModuleWrites{"ROM[label] = \"[01]\"\n", std::nullopt},
        ModuleWrites{"ROM[0xC00000] \"[01]\"\n", std::nullopt}));

// A goto has no bytes until its label has an address, so the write keeps the expression's text as
// its single piece.
TEST(CompileCcsRomWrites, KeepsAValueThatIsNoStringAsItsExpression) {
  const auto writes = CompileCcsRomWrites(kCcsShop);
  ASSERT_TRUE(writes.has_value());
  ASSERT_EQ(writes->size(), 1u);
  EXPECT_EQ(writes->front().address, 0xC5223Cu);
  EXPECT_EQ(writes->front().value, CompiledString{CompiledExpression("goto(shop.l_0xc5223c)")});
}

TEST(ImageWithRomWrites, PutsTheBytesAtTheHiRomAddressesFileOffsetInEitherForm) {
  // 0x200 bytes of SMC header and 16 bytes after it, so the same image can be taken in both forms.
  // Address 0xC0000F is offset 15 without a header and 0x20F with one.
  const Bytes image(0x200 + 0x10, 0xEE);
  const std::vector<CcsRomWrite> writes = {{0xC00002, BytesPieces({1, 2})},
                                           {0xC0000F, BytesPieces({3})}};
  Bytes headerless = image;
  headerless[2] = 1;
  headerless[3] = 2;
  headerless[15] = 3;
  Bytes smc = image;
  smc[0x202] = 1;
  smc[0x203] = 2;
  smc[0x20F] = 3;
  EXPECT_EQ(ImageWithRomWrites(image, gametext::RomForm::kHeaderless, writes), headerless);
  EXPECT_EQ(ImageWithRomWrites(image, gametext::RomForm::kSmc, writes), smc);
}

TEST(ImageWithRomWrites, RefusesWhatTheCompilerCouldNotWriteAsBytes) {
  const Bytes image(0x100, 0xEE);
  // One address lies just below 0xC00000. The second write starts on the image's last byte, 0xFF,
  // and its second byte would land past the end. The third has a value that is not bytes.
  for (const CcsRomWrite& write :
       {CcsRomWrite{0xBFFFFF, BytesPieces({1})}, CcsRomWrite{0xC000FF, BytesPieces({1, 2})},
        CcsRomWrite{0xC00000, {CompiledExpression("goto(a)")}}}) {
    EXPECT_EQ(ImageWithRomWrites(image, gametext::RomForm::kHeaderless, {write}), std::nullopt)
        << std::hex << write.address;
  }
}

}  // namespace
}  // namespace testsupport
