// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/script/ccscript_rewrite.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <variant>

#include "compressor/tests/support/ccscript_fixtures.h"
#include "compressor/tests/support/lying_encoder.h"

namespace {

using compressor::CcsCodeRefusal;
using compressor::CcsModule;
using compressor::CompressedCcsModule;
using compressor::DecompressionFault;
using compressor::Dictionary;
using compressor::EncoderKind;

// The index is the entry number a code names, so [15 01] stands for entry 1, "Hello". Entries 0
// and 8 are left unset; the refusal test below uses both.
gametext::CompressionTable SmallTable() {
  gametext::CompressionTable table;
  table[1] = "Hello";
  table[2] = "y #";
  table[3] = "a/b";
  table[4] = "x\\y";
  table[5] = "q\"";
  table[6] = "#1";
  table[7] = "zz";
  // Entry 7 has plain characters, so it is this bit that makes [15 07] unreadable.
  table.holdsUnreadableByte.set(7);
  // Entry 9 gets no such bit: its "&" alone must keep it from matching and from being given back.
  table[9] = "&";
  return table;
}

// Built on the first call and kept until the program ends, so a test may hold its address.
const Dictionary& SmallDictionary() {
  static const Dictionary dictionary(SmallTable());
  return dictionary;
}

// EXPECT_TRUE records a failure without stopping the test, and std::get would throw on the wrong
// alternative. A module that does not parse therefore fails the test and comes back empty.
CcsModule Read(std::string_view bytes) {
  auto read = compressor::ParseCcsModule(std::string(bytes));
  EXPECT_TRUE(std::holds_alternative<CcsModule>(read)) << bytes;
  return std::holds_alternative<CcsModule>(read) ? std::get<CcsModule>(std::move(read))
                                                 : CcsModule{};
}

// Parses and compresses in one step. As in Read, a refusal fails the test and gives an empty
// result, so a loop over cases goes on to the next one.
CompressedCcsModule Compress(std::string_view bytes, const Dictionary& dictionary,
                             EncoderKind kind) {
  const auto compressed = compressor::CompressCcsModule(Read(bytes), dictionary, kind);
  EXPECT_TRUE(std::holds_alternative<CompressedCcsModule>(compressed)) << bytes;
  return std::holds_alternative<CompressedCcsModule>(compressed)
             ? std::get<CompressedCcsModule>(compressed)
             : CompressedCcsModule{};
}

// Returns the whole variant, so that one comparison covers both the text and a refusal.
std::variant<std::string, CcsCodeRefusal> Decompress(std::string_view bytes,
                                                     const Dictionary& dictionary) {
  return compressor::DecompressCcsModule(Read(bytes), dictionary);
}

TEST(CcsRewrite, CompressesOnlyTextRunsEachOnItsOwn) {
  struct Case {
    std::string_view module;
    std::string_view compressed;
  };
  // In the first case "Sa" matches nothing, "y *" is entry 2 ("y #") and becomes [15 02], "Hello"
  // becomes [15 01], and "*!" is left. In the ROM case the first string is the value written and
  // stays, while the second is text again.
  const Case cases[] = {
      // "*" matches as the "#" of an entry, and stays "*" where it is left.
      {"\"Say *Hello*!\"", "\"Sa[15 02][15 01]*!\""},
      {"\"Hello\" // \"Hello\"\n", "\"[15 01]\" // \"Hello\"\n"},
      {"import \"Hello\"", "import \"Hello\""},
      {"count(\"Hello\")", "count(\"Hello\")"},
      {"ROM[1] = \"Hello\" \"Hello\"", "ROM[1] = \"Hello\" \"[15 01]\""},
      {"command h \"Hello\"", "command h \"Hello\""},
      {"\"[19 02]Hello[02]Hello\"", "\"[19 02]Hello[02][15 01]\""},
      {"\"[19 02]Hello\" eob \"Hello\"", "\"[19 02]Hello\" eob \"[15 01]\""},
      {"menu { \"Hello\": \"Hello\" }", "menu { \"Hello\": \"[15 01]\" }"},
      // No phrase spans a run's end.
      {"\"Hel{x}lo Hel[03]lo Hel\\nlo Hel/lo\"", "\"Hel{x}lo Hel[03]lo Hel\\nlo Hel/lo\""},
      // Entries with bytes no text character compiles to never match.
      {"\"a/b x\\\\y q\\\"\"", "\"a/b x\\\\y q\\\"\""},
      {"\"#1 &\"", "\"#1 &\""},
  };
  for (const Case& c : cases) {
    // Both encoders have to arrive at the same bytes in these cases.
    for (const EncoderKind kind : {EncoderKind::kGreedy, EncoderKind::kShortest}) {
      EXPECT_EQ(Compress(c.module, SmallDictionary(), kind).bytes, c.compressed) << c.module;
    }
  }
}

TEST(CcsRewrite, CountsTheBytesOfTheCompressedRuns) {
  // "Sa", "y #", "Hello", "*!": four characters and two codes.
  EXPECT_EQ(Compress("\"Say *Hello*!\" import \"Hello\"", SmallDictionary(), EncoderKind::kShortest)
                .textByteCount,
            8u);
}

TEST(CcsRewrite, DecompressesCodesInTextPositionsToCharactersOrOneByteGroups) {
  struct Case {
    std::string_view module;
    std::string_view decompressed;
  };
  // A group is replaced only when it holds one code and nothing else: [1501] counts as [15 01],
  // but a third byte or an expression leaves the group as written. The code between [19 02] and
  // [02] is menu text and stays too.
  const Case cases[] = {
      {"\"Sa[15 02][15 01]*!\"", "\"Say *Hello*!\""},
      {"\"[1501] [15 01]\"", "\"Hello Hello\""},
      // The compressor's "/", "\" and quote have no character to be written
      // with; its "#" is written "*".
      {"\"[15 03]-[15 04]-[15 05]-[15 06]\"", "\"a[13]b-x[5F]y-q[52]-*1\""},
      {"import \"[15 01]\"", "import \"[15 01]\""},
      {"\"[19 02][15 01][02][15 01]\"", "\"[19 02][15 01][02]Hello\""},
      {"\"[15 01 00][15 01{x}]\"", "\"[15 01 00][15 01{x}]\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Decompress(c.module, SmallDictionary()),
              (std::variant<std::string, CcsCodeRefusal>{std::string(c.decompressed)}))
        << c.module;
  }
}

TEST(CcsRewrite, RefusesACodeTheDictionaryCannotGiveBackWithItsLine) {
  gametext::CompressionTable table = SmallTable();
  compressor::UnknownEntries unknown;
  // Bit 8 gives [15 08] a fault of its own, distinct from the unreadable entries 7 and 9.
  unknown.set(8);
  const Dictionary fromTableFile(table, unknown);
  struct Case {
    std::string_view module;
    CcsCodeRefusal refusal;
  };
  const Case cases[] = {
      {"\"[15 01]\"\n\"x[15 00]\"", {2, {DecompressionFault::kEntryZero, 1, "[15 00]"}}},
      {"\n\n\"[15 07]\"", {3, {DecompressionFault::kUnreadableEntry, 1, "[15 07]"}}},
      {"\"[15 08]\"", {1, {DecompressionFault::kUnknownEntry, 1, "[15 08]"}}},
      {"\"[15 09]\"", {1, {DecompressionFault::kUnreadableEntry, 1, "[15 09]"}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Decompress(c.module, fromTableFile),
              (std::variant<std::string, CcsCodeRefusal>{c.refusal}))
        << c.module;
  }
}

TEST(CcsRewrite, DecompressGivesTheCompressedModuleBackByteForByte) {
  for (const std::string_view fixture : testsupport::kCcsFixtures) {
    for (const Dictionary* dictionary : {&Dictionary::BuiltIn(), &SmallDictionary()}) {
      for (const EncoderKind kind : {EncoderKind::kGreedy, EncoderKind::kShortest}) {
        const CompressedCcsModule compressed = Compress(fixture, *dictionary, kind);
        // This holds because no fixture has a raw group starting with 15, 16 or 17, which would be
        // turned into characters. A "#" in a fixture must also be left alone by the compressor,
        // since an entry's "#" comes back as "*".
        EXPECT_EQ(Decompress(compressed.bytes, *dictionary),
                  (std::variant<std::string, CcsCodeRefusal>{std::string(fixture)}));
      }
    }
    // The built-in phrases find something to replace in every fixture.
    const CompressedCcsModule compressed =
        Compress(fixture, Dictionary::BuiltIn(), EncoderKind::kShortest);
    // Without this check a compressor that changed nothing would pass the round trip above.
    EXPECT_NE(compressed.bytes, fixture);
    EXPECT_LT(compressed.textByteCount, Read(fixture).counts.textBytes);
  }
}

TEST(CcsRewrite, TheGuardRefusesAnEncoderThatLiesAtTheLineOfItsRun) {
  const std::string_view module = "\"abc\" next\n// a comment\n\"a box\" end\n";
  const auto compressed = compressor::CompressCcsModule(
      Read(module), Dictionary::BuiltIn(), EncoderKind::kGreedy, testsupport::MakeLyingEncoder);
  const auto* refusal = std::get_if<compressor::CcsGuardRefusal>(&compressed);
  // ASSERT_NE ends the test here, because the next line dereferences the pointer.
  ASSERT_NE(refusal, nullptr);
  EXPECT_EQ(refusal->line, 3u);
}

}  // namespace
