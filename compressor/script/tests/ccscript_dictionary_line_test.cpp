// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/script/ccscript_dictionary_line.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace compressor {
namespace {

// Shared by the tests that put a line in front. Its number fills all sixteen hex digits and has
// letters among them, so the same value can be read back in upper and lower case below.
const CcsDictionaryLine kImageLine{EncoderKind::kShortest,
                                   CcsDictionaryName::Of({0x46265D6F9A61950DULL})};

TEST(CcsDictionaryLine, SaysTheEncodingAndNamesTheDictionary) {
  EXPECT_EQ(CcsDictionaryLineText(kImageLine),
            "// Compressed by tarvex-cli, fewest bytes, dictionary 46265D6F9A61950D");
  // A short number is padded with zeros to sixteen digits: 0xAB is written as 00000000000000AB.
  // Reading depends on this, since fifteen digits are refused.
  EXPECT_EQ(CcsDictionaryLineText({EncoderKind::kGreedy, CcsDictionaryName::Of({0x00AB})}),
            "// Compressed by tarvex-cli, greedy, dictionary 00000000000000AB");
  // The built-in and table file kinds carry no number; the empty second member leaves no trace in
  // the words.
  EXPECT_EQ(CcsDictionaryLineText({EncoderKind::kGreedy, {CcsDictionaryName::Kind::kBuiltIn, {}}}),
            "// Compressed by tarvex-cli, greedy, the built-in dictionary");
  EXPECT_EQ(
      CcsDictionaryLineText({EncoderKind::kShortest, {CcsDictionaryName::Kind::kTableFile, {}}}),
      "// Compressed by tarvex-cli, fewest bytes, a table file's dictionary");
}

// Whatever a module holds, the line goes in front after its mark, ending as
// its first line ends, and taking it away gives the module back byte for byte.
TEST(CcsDictionaryLine, PutInFrontAndTakenAwayGivesTheModuleBack) {
  // Covers a module with nothing in it, one without a line end, one that is only a line end, and
  // one that is only a byte order mark. The comment by "someone else" must survive, since it lacks
  // the tool's own opening words.
  const char* const modules[] = {
      "",
      "hello: \"Hi@\"",
      "a: \"x\"\nb: \"y\"\n",
      "a: \"x\"\r\nb: \"y\"\r\n",
      "\r\n",
      "\xEF\xBB\xBF",
      "\xEF\xBB\xBF// a comment\r\n\"text\"\r\n",
      "// Compressed by someone else\n\"x\"\n",
  };
  for (const std::string module : modules) {
    SCOPED_TRACE(module);
    const std::string with = WithCcsDictionaryLine(module, kImageLine);
    const auto read = ReadCcsDictionaryLine(with);
    ASSERT_TRUE(std::holds_alternative<FoundCcsDictionaryLine>(read));
    EXPECT_EQ(std::get<FoundCcsDictionaryLine>(read).line, kImageLine);
    EXPECT_EQ(WithoutCcsDictionaryLine(with), module);
    EXPECT_EQ(with.starts_with("\xEF\xBB\xBF"), module.starts_with("\xEF\xBB\xBF"));
    // Looking for a CRLF anywhere is enough here, because no module in the list mixes its line
    // ends. A module without one, the empty one included, gets "\n".
    const bool crlf = module.find("\r\n") != std::string::npos;
    // The exact position proves that nothing stands in front of the line but the mark's three
    // bytes.
    EXPECT_EQ(with.find(CcsDictionaryLineText(kImageLine) + (crlf ? "\r\n" : "\n")),
              module.starts_with("\xEF\xBB\xBF") ? 3U : 0U);
  }
}

// The mark and the CRLF outlast the replacement. Taking the line away afterwards gives the module
// without either line, as the old one is not kept.
TEST(CcsDictionaryLine, ALineAlreadyThereIsReplacedNotAdded) {
  const std::string old =
      "\xEF\xBB\xBF// Compressed by tarvex-cli, greedy, dictionary 0000000000000001\r\n\"x\"\r\n";
  const std::string with = WithCcsDictionaryLine(old, kImageLine);
  EXPECT_EQ(with, "\xEF\xBB\xBF" + CcsDictionaryLineText(kImageLine) + "\r\n\"x\"\r\n");
  EXPECT_EQ(WithoutCcsDictionaryLine(with), "\xEF\xBB\xBF\"x\"\r\n");
}

// The order has to follow the alternatives of the variant that ReadCcsDictionaryLine returns,
// because the test compares index() with these values cast to a number.
enum class Read { kNone, kFound, kBroken };
constexpr Read kNone = Read::kNone;
constexpr Read kFound = Read::kFound;
constexpr Read kBroken = Read::kBroken;

TEST(CcsDictionaryLine, ReadsEveryFormItWritesAndNothingElse) {
  // What decides between kNone and kBroken is the opening "// Compressed by tarvex-cli", matched
  // exactly at the start or behind a byte order mark. Once it is there, a rest that fits no form
  // is broken, even "tarvex-client"; a leading space, a small "c" or a blank line in front means
  // no line at all. In "\r\r\n" only the last "\r" belongs to the line end, so the other spoils
  // the form.
  const struct {
    const char* module;
    Read read;
  } cases[] = {
      {"// Compressed by tarvex-cli, fewest bytes, dictionary 46265D6F9A61950D\n", kFound},
      {"// Compressed by tarvex-cli, fewest bytes, dictionary 46265d6f9a61950d", kFound},
      {"// Compressed by tarvex-cli, greedy, the built-in dictionary\r\nx", kFound},
      {"// Compressed by tarvex-cli, greedy, a table file's dictionary\n", kFound},
      {"// Compressed by tarvex-cli", kBroken},
      {"// Compressed by tarvex-cli, fewest bytes, dictionary 46265D6F9A61950\n", kBroken},
      {"// Compressed by tarvex-cli, fewest bytes, dictionary 46265D6F9A61950DD\n", kBroken},
      {"// Compressed by tarvex-cli, fewest bytes, dictionary 46265D6F9A61950G\n", kBroken},
      {"// Compressed by tarvex-cli, fewest bytes, dictionary 46265D6F9A61950D \n", kBroken},
      {"// Compressed by tarvex-cli, shortest, dictionary 46265D6F9A61950D\n", kBroken},
      {"// Compressed by tarvex-cli; greedy, the built-in dictionary\n", kBroken},
      {"// Compressed by tarvex-cli, greedy, the built-in dictionary\r\r\n", kBroken},
      {"// Compressed by tarvex-client\n", kBroken},
      {"\xEF\xBB\xBF// Compressed by tarvex-cli, greedy\n", kBroken},
      {" // Compressed by tarvex-cli, greedy, the built-in dictionary\n", kNone},
      {"// compressed by tarvex-cli, greedy, the built-in dictionary\n", kNone},
      {"\n// Compressed by tarvex-cli, greedy, the built-in dictionary\n", kNone},
      {"/* Compressed by tarvex-cli */", kNone},
      {"", kNone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.module);
    const auto read = ReadCcsDictionaryLine(c.module);
    EXPECT_EQ(read.index(), static_cast<std::size_t>(c.read));
    // A broken line is left in place just like a missing one: only a line that was read in full is
    // taken away.
    if (c.read != kFound) {
      EXPECT_EQ(WithoutCcsDictionaryLine(c.module), c.module);
    }
  }
}

// These are the same words that end the line's text, with the number padded in the same way.
TEST(CcsDictionaryLine, NamesEachDictionaryInWords) {
  EXPECT_EQ(CcsDictionaryNameWords(CcsDictionaryName::Of({0x1})), "dictionary 0000000000000001");
  EXPECT_EQ(CcsDictionaryNameWords({CcsDictionaryName::Kind::kBuiltIn, {}}),
            "the built-in dictionary");
}

}  // namespace
}  // namespace compressor
