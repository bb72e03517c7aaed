// SPDX-License-Identifier: GPL-3.0-or-later
// A compressed module compiles to the bytes of the original, but for each
// dictionary code standing where its entry's bytes stood, and only the
// strings that are text are rewritten: held against a plain compiler of
// strings that knows nothing of text runs.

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
using testsupport::WrittenCcsStrings;

// Pins down the helper compiler the other tests compare against. "A" becomes 0x71, its ASCII 0x41
// plus 0x30, while "/" and "|" become the pairs 10 05 and 10 0F, and the unknown escape \q yields
// nothing. An expression stays one opaque element, even inside a group.
TEST(CcsStringCompiler, CompilesStringsByTheLanguagesRules) {
  gametext::CompressionTable table;
  // Entry 0x101 is the one [16 01] names: section 0x16 starts at 256. Its "/" compiles to 0x13 and
  // not to the pause 10 05, because an entry holds plain text and no CCScript. The three-byte
  // group [16 01 00] names no entry and keeps its bytes.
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
  // A line end inside a string makes the whole result nullopt, so callers check has_value before
  // they compare.
  EXPECT_EQ(CompileCcsStrings("\"open\n\""), std::nullopt);
}

TEST(CcsCompiledBytes, CompressedModulesCompileToTheOriginalsBytes) {
  gametext::CompressionTable small;
  small[1] = " the ";
  small[2] = "#Yawn#";
  // The entry is spelled with "#", the reading's character for the byte that CCScript writes as
  // "*". It can therefore match "*Yawn*" in a fixture.
  small[3] = " you";
  small[4] = "Hello";
  const Dictionary smallDictionary(small);
  for (const std::string_view fixture : testsupport::kCcsFixtures) {
    const auto read = compressor::ParseCcsModule(std::string(fixture));
    ASSERT_TRUE(std::holds_alternative<compressor::CcsModule>(read));
    for (const Dictionary* dictionary : {&Dictionary::BuiltIn(), &smallDictionary}) {
      // Compiled with the same table as the compressed bytes below, so that a code and the text it
      // stands for come out equal.
      const std::optional<std::vector<CompiledString>> original =
          CompileCcsStrings(fixture, &dictionary->Table());
      ASSERT_TRUE(original.has_value());
      for (const EncoderKind kind : {EncoderKind::kGreedy, EncoderKind::kShortest}) {
        const auto compressed =
            compressor::CompressCcsModule(std::get<compressor::CcsModule>(read), *dictionary, kind);
        // std::get throws when the module was refused, so a refusal fails the test here and never
        // reaches the comparisons.
        const std::string& bytes = std::get<compressor::CompressedCcsModule>(compressed).bytes;
        EXPECT_EQ(CompileCcsStrings(bytes, &dictionary->Table()), original) << bytes;
        // The codes are there: without their entries the strings differ.
        EXPECT_NE(CompileCcsStrings(bytes), original) << bytes;
      }
    }
  }
}

TEST(CcsCompiledBytes, RewritesTheStringsThatAreTextAndLeavesTheRestAsWritten) {
  // Every string holds "the", the one entry, so that a string that is text
  // cannot come through unchanged. One mark a string: "T" rewritten, "=" left
  // as written.
  struct Fragment {
    std::string_view module;
    // One mark for each string in module order, strings inside comments left out. In "=T=" the two
    // menu labels stay as written and only the answer between them changes.
    std::string_view strings;
  };
  // A string counts as text if part of it is: in "the[02]then" the front is still menu text opened
  // by [19 02], but "then" behind the [02] can be rewritten, hence its "T".
  const Fragment fragments[] = {
      {"import \"theatre.ccs\" \"then\"", "=T"},
      {"count(\"the sheep\") \"then\"", "=T"},
      {"setcount ( \"the sheep\", \"these\" )", "=T"},
      {"ROM[0xc50000] = \"the\" \"then\"", "=T"},
      {"ROMTBL[0xd5, 4, 2] = byte[2] \"the\" \"then\"", "=T"},
      {"ROM[1] = !\"the\" \"then\"", "=T"},
      {"ROM[1] = ~\"the\" \"then\"", "=T"},
      {"ROM[1] = { \"the\" \"there\" } \"then\"", "==T"},
      {"ROM[1] = e(\"the\", 2) \"then\"", "=T"},
      {"ROM[1] == \"the\"", "T"},
      {"command greet(n) { \"they \" n } \"then\"", "=T"},
      {"command shout ~\"they\" \"then\"", "=T"},
      {"menu { \"Yes, the\": \"Then, the.\" \"No, the\" : goto(a) }", "=T="},
      {"{ \"Yes, the\": \"Then, the.\" }", "TT"},
      {"\"[19 02]the end\" next \"the[02]then\"", "=T"},
      {"\"[19 02]the\" eob \"then\"", "=T"},
      {"\"then\" /* \"the\" */ // \"the\"\n \"there\"", "TT"},
  };
  gametext::CompressionTable table;
  table[1] = "the";
  const Dictionary dictionary(table);
  for (const Fragment& fragment : fragments) {
    SCOPED_TRACE(fragment.module);
    const auto read = compressor::ParseCcsModule(std::string(fragment.module));
    ASSERT_TRUE(std::holds_alternative<compressor::CcsModule>(read));
    const std::optional<std::vector<std::string_view>> written = WrittenCcsStrings(fragment.module);
    ASSERT_TRUE(written.has_value());
    // The marks are indexed by string below, so a count that disagrees has to stop the test first.
    ASSERT_EQ(written->size(), fragment.strings.size());
    for (const EncoderKind kind : {EncoderKind::kGreedy, EncoderKind::kShortest}) {
      const auto compressed =
          compressor::CompressCcsModule(std::get<compressor::CcsModule>(read), dictionary, kind);
      const std::string& bytes = std::get<compressor::CompressedCcsModule>(compressed).bytes;
      // Equal compiled bytes show only that nothing was damaged; a module left wholly unchanged
      // would pass this too. The marks checked below tell which strings were really rewritten.
      EXPECT_EQ(CompileCcsStrings(bytes, &table), CompileCcsStrings(fragment.module, &table))
          << bytes;
      // The result is made of views, so `bytes`, which refers into `compressed`, has to stay alive
      // until the loop below is done.
      const std::optional<std::vector<std::string_view>> rewritten = WrittenCcsStrings(bytes);
      ASSERT_TRUE(rewritten.has_value());
      ASSERT_EQ(rewritten->size(), written->size()) << bytes;
      for (std::size_t at = 0; at < written->size(); ++at) {
        if (fragment.strings[at] == '=') {
          EXPECT_EQ((*rewritten)[at], (*written)[at]) << "string " << at + 1 << " is no text";
        } else {
          // Compares source spelling, not compiled bytes: a rewritten string shows its code as a
          // written group in place of "the".
          EXPECT_NE((*rewritten)[at], (*written)[at]) << "string " << at + 1 << " is text";
        }
      }
    }
  }
}

}  // namespace
