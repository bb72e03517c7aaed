// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/window/active_dictionary.h"

#include <gtest/gtest.h>

#include "compressor/encoding/compress_text.h"

namespace compressor {
namespace {

// Checks that the flag alone selects the dictionary and that switching back keeps the loaded
// table. Codes() compresses a word with the active dictionary, and "the" gets a different code
// from each table used here. Its std::get throws, and so fails the test, if the text is refused.
std::string Codes(std::string_view text, const ActiveDictionary& dictionary) {
  return std::get<Compression>(CompressText(text, dictionary.Active().Index())).codeText;
}

TEST(ActiveDictionary, StartsWithTheBuiltInDictionaryAndAnEmptyTable) {
  const ActiveDictionary dictionary;
  EXPECT_FALSE(dictionary.UseLoadedTable());
  EXPECT_EQ(dictionary.CompressionTable(), gametext::CompressionTable{});
  EXPECT_EQ(Codes("the", dictionary), "[16 47]");
  // Compares addresses: Active() hands out the built-in dictionary itself, not a copy.
  EXPECT_EQ(&dictionary.Active(), &Dictionary::BuiltIn());
}

TEST(ActiveDictionary, TheFlagChoosesBetweenTheTablesAndTheLoadedOneStays) {
  ActiveDictionary dictionary;
  gametext::CompressionTable loaded;
  loaded[5] = "the";
  dictionary.ReplaceCompressionTable(loaded);
  EXPECT_FALSE(dictionary.UseLoadedTable());
  EXPECT_EQ(Codes("the", dictionary), "[16 47]");

  dictionary.SetUseLoadedTable(true);
  EXPECT_EQ(Codes("the", dictionary), "[15 05]");

  dictionary.SetUseLoadedTable(false);
  EXPECT_EQ(Codes("the", dictionary), "[16 47]");
  EXPECT_EQ(dictionary.CompressionTable(), loaded);

  gametext::CompressionTable second;
  second[600] = "the";
  dictionary.ReplaceCompressionTable(second);
  dictionary.SetUseLoadedTable(true);
  // Entry 600 is 2 × 256 + 88, so the first byte is 15 + 2 = 17 and the second is 58 in
  // hexadecimal.
  EXPECT_EQ(Codes("the", dictionary), "[17 58]");
}

}  // namespace
}  // namespace compressor
