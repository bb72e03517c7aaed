// SPDX-License-Identifier: GPL-3.0-or-later
// A compressed module compiles to the bytes of the original, but for each
// dictionary code standing where its entry's bytes stood: held against a
// plain compiler of strings that knows nothing of text runs.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "compressor/dictionary/dictionary.h"
#include "compressor/script/ccscript_module.h"
#include "compressor/script/ccscript_rewrite.h"
#include "compressor/tests/support/ccscript_fixtures.h"
#include "compressor/tests/support/ccscript_string_compiler.h"

namespace {

using compressor::Dictionary;
using compressor::EncoderKind;
using testsupport::CompileCcsStrings;
using testsupport::CompiledByte;
using testsupport::CompiledExpression;
using testsupport::CompiledString;

TEST(CcsStringCompiler, CompilesStringsByTheLanguagesRules) {
  gametext::CompressionTable table;
  table[0x101] = "a/";
  const std::string_view module =
      "// \"no string\"\n"
      "x \"A/b|\\\"\\\\\\q{x}[1C 02{y}]*\" /* \"none\" */ import \"[16 01]\"\n"
      "\"[16 01 00]\"\n";
  const std::vector<CompiledString> expected = {
      {CompiledByte(0x71), CompiledByte(0x10), CompiledByte(0x05), CompiledByte(0x92),
       CompiledByte(0x10), CompiledByte(0x0F), CompiledByte(0x52), CompiledByte(0x8C),
       CompiledExpression("{x}"), CompiledByte(0x1C), CompiledByte(0x02), CompiledExpression("{y}"),
       CompiledByte(0x5A)},
      {CompiledByte(0x91), CompiledByte(0x13)},
      {CompiledByte(0x16), CompiledByte(0x01), CompiledByte(0x00)},
  };
  EXPECT_EQ(CompileCcsStrings(module, &table), expected);
  EXPECT_EQ(CompileCcsStrings("\"open\n\""), std::nullopt);
}

TEST(CcsCompiledBytes, CompressedModulesCompileToTheOriginalsBytes) {
  gametext::CompressionTable small;
  small[1] = " the ";
  small[2] = "#Yawn#";
  small[3] = " you";
  small[4] = "Hello";
  const Dictionary smallDictionary(small);
  for (const std::string_view fixture : testsupport::kCcsFixtures) {
    const auto read = compressor::ReadCcsModule(std::string(fixture));
    ASSERT_TRUE(std::holds_alternative<compressor::CcsModule>(read));
    for (const Dictionary* dictionary : {&Dictionary::BuiltIn(), &smallDictionary}) {
      const std::optional<std::vector<CompiledString>> original =
          CompileCcsStrings(fixture, &dictionary->Table());
      ASSERT_TRUE(original.has_value());
      for (const EncoderKind kind : {EncoderKind::kGreedy, EncoderKind::kShortest}) {
        const auto compressed =
            compressor::CompressCcsModule(std::get<compressor::CcsModule>(read), *dictionary, kind);
        const std::string& bytes = std::get<compressor::CompressedCcsModule>(compressed).bytes;
        EXPECT_EQ(CompileCcsStrings(bytes, &dictionary->Table()), original) << bytes;
        // The codes are there: without their entries the strings differ.
        EXPECT_NE(CompileCcsStrings(bytes), original) << bytes;
      }
    }
  }
}

}  // namespace
