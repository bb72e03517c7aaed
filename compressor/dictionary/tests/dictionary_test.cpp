// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/dictionary/dictionary.h"

#include <gtest/gtest.h>

#include "compressor/dictionary/built_in_dictionary.h"

namespace compressor {
namespace {

// Holds a dictionary to its source: the shared built-in one puts phrase row r at table index r + 1
// and leaves index 0 empty, while one made from a loaded table keeps that table as it was given.
TEST(Dictionary, TheBuiltInOneIsBuiltOnceFromThePhraseRows) {
  const Dictionary& builtIn = Dictionary::BuiltIn();
  EXPECT_EQ(&builtIn, &Dictionary::BuiltIn());
  EXPECT_EQ(builtIn.FirstListedEntry(), 1u);
  EXPECT_EQ(builtIn.Table()[0], "");
  EXPECT_TRUE(builtIn.Table().holdsUnreadableByte.none());
  for (std::size_t row = 0; row < BuiltInDictionary.size(); ++row) {
    ASSERT_EQ(builtIn.Table()[row + 1], BuiltInDictionary[row].phrase) << row;
    ASSERT_EQ(builtIn.Index().Find(BuiltInDictionary[row].phrase), BuiltInDictionary[row].code)
        << row;
  }
}

TEST(Dictionary, ALoadedTableKeepsItsEntriesAndIndexesTheReadableOnes) {
  gametext::CompressionTable table;
  table[0] = "e";
  table[5] = "the";
  table[7] = "ab";
  // The flag alone keeps entry 7 out of the index: "ab" stays in the table, yet Find gives an
  // empty code.
  table.holdsUnreadableByte.set(7);
  const Dictionary loaded(table);
  EXPECT_EQ(loaded.Table(), table);
  EXPECT_EQ(loaded.FirstListedEntry(), 0u);
  EXPECT_EQ(loaded.Index().Find("the"), "[15 05]");
  EXPECT_EQ(loaded.Index().Find("ab"), "");
}

}  // namespace
}  // namespace compressor
