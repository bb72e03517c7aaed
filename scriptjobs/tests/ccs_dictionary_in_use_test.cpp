// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptjobs/ccs_dictionary_in_use.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "compressor/dictionary/dictionary.h"
#include "gametext/code_notation.h"

namespace scriptjobs {
namespace {

using compressor::CcsDictionaryName;
using Kind = CcsDictionaryName::Kind;

const CcsDictionaryName kImage = CcsDictionaryName::Of({0x1111});
const CcsDictionaryName kOtherImage = CcsDictionaryName::Of({0x2222});
const CcsDictionaryName kBuiltIn{Kind::kBuiltIn, {}};
const CcsDictionaryName kTable{Kind::kTableFile, {}};

enum class Read { kRefused, kExpanded, kAsWritten };

compressor::CcsModule Parsed(const std::string& bytes) {
  return std::get<compressor::CcsModule>(compressor::ParseCcsModule(bytes));
}

// Every pairing of the dictionary a module names with the one in use: only
// the same dictionary is read, and read as the text its codes stand for; two
// table files cannot be told apart, so their codes stay as they are.
TEST(ReadThroughDictionaryLine, ReadsOnlyThroughTheDictionaryTheModuleNames) {
  const compressor::Dictionary& dictionary = compressor::Dictionary::BuiltIn();
  const std::string code = gametext::DictionaryCodeText(0x20);
  const std::string body = "\"@" + code + "x\" end\n";
  const std::string expanded = "\"@" + dictionary.Table()[0x20] + "x\" end\n";
  const struct {
    CcsDictionaryName named;
    CcsDictionaryName inUse;
    Read read;
  } cases[] = {
      {kImage, kImage, Read::kExpanded},  {kBuiltIn, kBuiltIn, Read::kExpanded},
      {kTable, kTable, Read::kAsWritten}, {kImage, kOtherImage, Read::kRefused},
      {kImage, kBuiltIn, Read::kRefused}, {kImage, kTable, Read::kRefused},
      {kBuiltIn, kImage, Read::kRefused}, {kTable, kImage, Read::kRefused},
      {kTable, kBuiltIn, Read::kRefused},
  };
  for (const auto& c : cases) {
    const std::string line =
        compressor::CcsDictionaryLineText({compressor::EncoderKind::kGreedy, c.named}) + "\n";
    SCOPED_TRACE(line + " in use: " + compressor::CcsDictionaryNameWords(c.inUse));
    compressor::CcsModule module = Parsed(line + body);
    const CcsDictionaryInUse inUse{&dictionary, c.inUse, {}};
    const auto refusal = ReadThroughDictionaryLine({"m/a.ccs", "a.ccs"}, module, &inUse);
    switch (c.read) {
      case Read::kRefused:
        ASSERT_TRUE(refusal.has_value());
        EXPECT_EQ(*refusal, "m/a.ccs:1: " + OtherDictionaryWords(c.named, c.inUse));
        break;
      case Read::kExpanded:
        EXPECT_FALSE(refusal.has_value()) << *refusal;
        EXPECT_EQ(module.bytes, line + expanded);
        EXPECT_EQ(module.counts.rawGroupBytes, 0U);
        break;
      case Read::kAsWritten:
        EXPECT_FALSE(refusal.has_value()) << *refusal;
        EXPECT_EQ(module.bytes, line + body);
        break;
    }
  }
}

// Without a dictionary in use only a broken line refuses, and a module
// without the line is never touched.
TEST(ReadThroughDictionaryLine, ABrokenLineRefusesWhateverTheDictionary) {
  compressor::CcsModule broken = Parsed("// Compressed by tarvex-cli, greedy\n\"@x\" end\n");
  const auto refusal = ReadThroughDictionaryLine({"a.ccs", "a.ccs"}, broken, nullptr);
  ASSERT_TRUE(refusal.has_value());
  EXPECT_TRUE(refusal->starts_with("a.ccs:1: The first line begins as the line naming "))
      << *refusal;
  const std::string plain = "// a note\n\"@[15 20]x\" end\n";
  compressor::CcsModule module = Parsed(plain);
  const CcsDictionaryInUse inUse{&compressor::Dictionary::BuiltIn(), kImage, {}};
  EXPECT_FALSE(ReadThroughDictionaryLine({"a.ccs", "a.ccs"}, module, &inUse).has_value());
  EXPECT_EQ(module.bytes, plain);
}

}  // namespace
}  // namespace scriptjobs
