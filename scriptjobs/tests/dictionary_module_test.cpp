// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptjobs/dictionary_module.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "compressor/tests/support/ccscript_rom_writes.h"
#include "gametext/rom_layout.h"
#include "gametext/tests/support/memory_byte_file.h"
#include "gametext/tests/support/smc_image_builder.h"

namespace scriptjobs {
namespace {

using gametext::DictionaryBytes;
using testsupport::MemoryByteFile;
using testsupport::SmcImageBuilder;
using Bytes = std::vector<std::uint8_t>;

// Entry 1 holds a byte that reads as nothing and entry 2 nothing at all: the
// module must carry both as they are.
SmcImageBuilder Base(gametext::RomForm form) {
  return SmcImageBuilder().Form(form).Entry(1, {0x71, 0x01, 0x72}).Entry(2, {});
}

DictionaryBytes DictionaryOf(const Bytes& image) {
  MemoryByteFile file(image);
  return gametext::ReadDictionaryBytes(file);
}

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  return lines;
}

class DictionaryModuleIn : public testing::TestWithParam<gametext::RomForm> {};

// What the compiler makes of the module is the image with exactly the
// dictionary's bytes in the dictionary's place and every other byte as it was.
TEST_P(DictionaryModuleIn, CompilesToExactlyTheDictionarysBytesAtItsPlace) {
  const SmcImageBuilder base = Base(GetParam());
  const Bytes baseImage = base.Build();
  DictionaryBytes installed = DictionaryOf(baseImage);
  ASSERT_TRUE(installed.OverwriteEntryStart(0, Bytes{0x51}));
  ASSERT_TRUE(installed.OverwriteEntryStart(600, Bytes{0x88, 0x50}));
  ASSERT_TRUE(installed.OverwriteEntryStart(767, Bytes{0xA3, 0xA0, 0x99, 0x01}));

  const std::string module = DictionaryModuleText(
      installed,
      {"tarvex-cli", "base.smc", gametext::FingerprintOf(DictionaryOf(baseImage)), "fit.txt"});
  const auto writes = testsupport::CompileCcsRomWrites(module);
  ASSERT_TRUE(writes.has_value());
  ASSERT_EQ(writes->size(), 1u);
  // Every terminator is written too, the last one included, though the base
  // image already holds them where they belong.
  testsupport::CompiledString run;
  for (const gametext::GameByte byte : installed.Run()) {
    run.push_back(testsupport::CompiledByte(byte));
  }
  EXPECT_EQ(writes->front().value, run);
  const auto compiled = testsupport::ImageWithRomWrites(baseImage, GetParam(), *writes);
  ASSERT_TRUE(compiled.has_value());

  Bytes expected = baseImage;
  std::copy(installed.Run().begin(), installed.Run().end(),
            expected.begin() + static_cast<std::ptrdiff_t>(base.EntryOffset(0)));
  EXPECT_EQ(*compiled, expected);
  EXPECT_EQ(DictionaryOf(*compiled), installed);
}

INSTANTIATE_TEST_SUITE_P(Forms, DictionaryModuleIn,
                         testing::Values(gametext::RomForm::kHeaderless, gametext::RomForm::kSmc));

TEST(DictionaryModuleText, SaysWhatItIsWhereItCameFromAndThatItIsMadeByTheProgram) {
  const DictionaryBytes base = DictionaryOf(SmcImageBuilder().Build());
  DictionaryBytes fitted = base;
  ASSERT_TRUE(fitted.OverwriteEntryStart(5, Bytes{0x71, 0x72}));
  const auto fingerprint = gametext::FingerprintOf(base);
  ASSERT_EQ(gametext::FingerprintText(fingerprint), "46265D6F9A61950D");

  const std::vector<std::string> own =
      LinesOf(DictionaryModuleText(base, {"tarvex-cli", "base.smc", fingerprint, std::nullopt}));
  const std::vector<std::string> proposed =
      LinesOf(DictionaryModuleText(fitted, {"tarvex-cli", "base.smc", fingerprint, "fit.txt"}));

  const std::vector<std::string> ownHead = {
      "// The dictionary the compressed text of this project was written with, installed",
      "// into the ROM at every compile: 3729 bytes, 768 entries with their terminators.",
      "// Made by tarvex-cli; do not edit it, make it again with tarvex-cli.",
      "// Image: base.smc, dictionary 46265D6F9A61950D",
      "// Proposal: none, the image's own dictionary",
      "// Installs dictionary 46265D6F9A61950D",
  };
  ASSERT_EQ(own.size(), ownHead.size() + 1);
  EXPECT_EQ(std::vector<std::string>(own.begin(), own.end() - 1), ownHead);
  EXPECT_EQ(own.back().substr(0, 26), "ROM[0xC8BC3C] = \"[50 00 95");
  EXPECT_EQ(own.back().substr(own.back().size() - 8), " 67 00]\"");

  ASSERT_EQ(proposed.size(), own.size());
  EXPECT_EQ(proposed[4], "// Proposal: fit.txt, applied to the image's dictionary");
  EXPECT_EQ(proposed[5],
            "// Installs dictionary " + gametext::FingerprintText(gametext::FingerprintOf(fitted)));
  EXPECT_NE(proposed[5], own[5]);
}

// A file name may hold any character but "/"; a line break in one must not
// end the comment and leave the rest of the name in the module as code.
TEST(DictionaryModuleText, KeepsEveryNameInsideItsCommentLine) {
  const DictionaryBytes base = DictionaryOf(SmcImageBuilder().Build());
  const std::string module =
      DictionaryModuleText(base, {"tarvex-cli", "a\nROM[0xC00000] = \"[01]\"\r.smc",
                                  gametext::FingerprintOf(base), "b\n\"[02]\"\t.txt"});
  const std::vector<std::string> lines = LinesOf(module);
  for (std::size_t at = 0; at + 1 < lines.size(); ++at) {
    EXPECT_EQ(lines[at].substr(0, 3), "// ") << lines[at];
  }
  EXPECT_EQ(lines[3], "// Image: a?ROM[0xC00000] = \"[01]\"?.smc, dictionary 46265D6F9A61950D");
  const auto writes = testsupport::CompileCcsRomWrites(module);
  ASSERT_TRUE(writes.has_value());
  EXPECT_EQ(writes->size(), 1u);
}

}  // namespace
}  // namespace scriptjobs
