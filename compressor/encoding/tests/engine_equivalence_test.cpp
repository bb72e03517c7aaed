// SPDX-License-Identifier: GPL-3.0-or-later
// The product's one-pass engine against the literal sixteen-lookup engine.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "compressor/dictionary/built_in_dictionary.h"
#include "compressor/dictionary/dictionary.h"
#include "compressor/encoding/compress_text.h"
#include "compressor/tests/support/literal_engine.h"

namespace compressor {
namespace {

using testsupport::LiteralCompare2;
using testsupport::LiteralCompareTable;
using testsupport::LiteralCompressText;

Compression Fast(std::string_view text, const PhraseIndex& index) {
  return std::get<Compression>(CompressText(text, index));
}

// Texts made of dictionary phrases, pieces of them and single characters, so
// that long matches, near misses and prefixes all occur.
std::string RandomBuiltInText(std::mt19937& random, std::size_t pieces) {
  const std::string extras = " .,!?'@0123456789/#\\abcXYZ";
  std::string text;
  for (std::size_t piece = 0; piece < pieces; ++piece) {
    const auto& phrase = BuiltInDictionary[random() % BuiltInDictionary.size()].phrase;
    switch (random() % 4) {
      case 0:
        text += phrase;
        break;
      case 1:
        text += phrase.substr(0, 1 + random() % phrase.size());
        break;
      case 2:
        text += phrase.substr(random() % phrase.size());
        break;
      default:
        text += extras[random() % extras.size()];
        break;
    }
  }
  return text;
}

TEST(EngineEquivalence, BuiltInDictionaryOnRandomTexts) {
  std::mt19937 random(20261212);
  const auto literal = LiteralCompare2();
  for (int round = 0; round < 400; ++round) {
    const std::string text = RandomBuiltInText(random, 1 + random() % 40);
    ASSERT_EQ(Fast(text, Dictionary::BuiltIn().Index()), LiteralCompressText(text, literal))
        << '"' << text << '"';
  }
}

// A small alphabet makes equal entries, shared prefixes and matches frequent.
std::string RandomWord(std::mt19937& random, std::size_t length) {
  static const std::string alphabet = "ab .'A";
  std::string word;
  for (std::size_t at = 0; at < length; ++at) {
    word += alphabet[random() % alphabet.size()];
  }
  return word;
}

gametext::CompressionTable RandomTable(std::mt19937& random) {
  gametext::CompressionTable table;
  std::vector<std::string> pool;
  for (int word = 0; word < 60; ++word) {
    pool.push_back(RandomWord(random, 1 + random() % 8));
  }
  for (std::size_t index = 1; index < table.size(); ++index) {
    switch (random() % 10) {
      case 0:
        break;  // empty
      case 1:
        table[index] = RandomWord(random, 17 + random() % 6);  // too long to match
        break;
      case 2:
      case 3:
        table[index] = RandomWord(random, 1 + random() % 16);
        break;
      default:
        // Shared words land in early and late entries of every section alike.
        table[index] = pool[random() % pool.size()];
        break;
    }
    // An entry that held a byte outside the reading table keeps the text
    // that was read, which must never match.
    if (random() % 12 == 0) {
      table.holdsUnreadableByte.set(index);
    }
  }
  // A load leaves at most one character in entry 0: its terminator is the
  // test byte, which must be 0.
  table[0] = random() % 2 == 0 ? "" : std::string(1, "ab ."[random() % 4]);
  return table;
}

TEST(EngineEquivalence, LoadedDictionariesOnRandomTexts) {
  std::mt19937 random(7);
  for (int dictionary = 0; dictionary < 40; ++dictionary) {
    const gametext::CompressionTable table = RandomTable(random);
    const PhraseIndex index = PhraseIndex::FromCompressionTable(table);
    for (int round = 0; round < 6; ++round) {
      std::string text;
      while (text.size() < 60) {
        text += random() % 3 == 0 ? RandomWord(random, 1 + random() % 3)
                                  : table[random() % table.size()];
      }
      text += RandomWord(random, random() % 4);
      ASSERT_EQ(Fast(text, index), LiteralCompressText(text, LiteralCompareTable(table)))
          << "dictionary " << dictionary << " text \"" << text << '"';
    }
  }
}

TEST(EngineEquivalence, SpecialEntriesMatchTheLiteralEngine) {
  gametext::CompressionTable table;
  table[0] = "a";
  table[3] = "ab";
  table[300] = "ab";
  table[40] = "ba";
  table[600] = "ba";
  table[700] = "ba";
  table[260] = "abb";
  table[20] = std::string(16, 'b');
  table[21] = std::string(17, 'a');
  const PhraseIndex index = PhraseIndex::FromCompressionTable(table);
  const std::string texts[] = {
      "a", "ab", "aba", "babb", std::string(17, 'a'), std::string(20, 'b'), "xab"};
  for (const std::string& text : texts) {
    EXPECT_EQ(Fast(text, index), LiteralCompressText(text, LiteralCompareTable(table))) << text;
  }
  EXPECT_EQ(Fast("ababba", index).codeText, "[15 03][16 04][91]");
}

TEST(EngineEquivalence, AnEntryWithAnUnreadableByteNeverStandsForItsText) {
  gametext::CompressionTable table;
  table[3] = "ab";  // would win the tie, but the game shows more than "ab"
  table.holdsUnreadableByte.set(3);
  table[300] = "ab";
  table[40] = "xyz";
  table.holdsUnreadableByte.set(40);
  const PhraseIndex index = PhraseIndex::FromCompressionTable(table);
  const struct {
    std::string text;
    std::string codes;
  } cases[] = {{"ab", "[16 2C]"}, {"xyz", "[A8][A9][AA]"}, {"xyzab", "[A8][A9][AA][16 2C]"}};
  for (const auto& c : cases) {
    EXPECT_EQ(Fast(c.text, index).codeText, c.codes) << c.text;
    EXPECT_EQ(Fast(c.text, index), LiteralCompressText(c.text, LiteralCompareTable(table)));
  }
}

// The literal engine would let an entry 0 of several characters swallow them
// without emitting anything; a load can never leave such an entry, and the
// engine never lets one drop text.
TEST(EngineEquivalence, EntryZeroNeverSwallowsText) {
  gametext::CompressionTable table;
  table[0] = "ab";
  const PhraseIndex index = PhraseIndex::FromCompressionTable(table);
  EXPECT_EQ(Fast("abc", index).codeText, "[91][92][93]");
}

TEST(EngineEquivalence, TextsPastEverySixteenBitCounter) {
  std::mt19937 random(99);
  std::string text;
  while (text.size() < 100000) {
    text += RandomBuiltInText(random, 1);
  }
  text.resize(100000);
  const Compression fast = Fast(text, Dictionary::BuiltIn().Index());
  EXPECT_EQ(fast, LiteralCompressText(text, LiteralCompare2()));
  EXPECT_EQ(fast.characterCount, 100000u);
  EXPECT_GT(fast.byteCount, 32767u);
}

}  // namespace
}  // namespace compressor
