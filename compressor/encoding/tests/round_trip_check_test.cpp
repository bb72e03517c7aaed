// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/encoding/round_trip_check.h"

#include <gtest/gtest.h>

#include <vector>

namespace compressor {
namespace {

// Checks the comparison of a text with what its codes decode to, where both sides arrive in pieces
// and Finish gives the position of the first difference, or nothing when they agree. This table
// supplies one ordinary phrase and one entry whose readable text must not count as a match because
// it is flagged.
gametext::CompressionTable LoadedTable() {
  gametext::CompressionTable table;
  table[1] = " in the ";
  table[2] = "ab";  // read as "ab", but the game shows a byte more
  table.holdsUnreadableByte.set(2);
  return table;
}

// Positions start at 1. Codes that run on past "Hi" differ at 3, one past its end. For " in a "
// the phrase " in the " agrees for four characters and differs at the fifth.
TEST(RoundTripCheck, FindsTheFirstCharacterTheCodesDoNotGiveBack) {
  const Dictionary dictionary(LoadedTable());
  const struct {
    const char* name;
    std::string text;
    std::vector<std::string> codes;  // in the pieces they arrive in
    std::optional<std::size_t> mismatch;
  } cases[] = {
      {"exact", "Hi in the x", {"[78][99]", "[15 01][A8]"}, std::nullopt},
      {"empty", "", {}, std::nullopt},
      {"another character", "Hi", {"[78][98]"}, 2},
      {"codes stop short", "Hix", {"[78][99]"}, 3},
      {"codes run on", "Hi", {"[78][99][A8]"}, 3},
      {"an entry that holds an unreadable byte", "xab", {"[A8][15 02]"}, 2},
      {"a code without a character", "xy", {"[A8][00]"}, 2},
      {"other text for an entry", " in a ", {"[15 01]"}, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RoundTripCheck check(dictionary);
    check.Text(c.text);
    for (const std::string& piece : c.codes) {
      check.Codes(piece);
    }
    EXPECT_EQ(check.Finish(), c.mismatch);
  }
}

// Either side may run ahead, so the surplus has to be kept until the other catches up.
TEST(RoundTripCheck, TextAndCodesMayArriveInAnyPiecesAndOrder) {
  const Dictionary dictionary(LoadedTable());
  RoundTripCheck check(dictionary);
  check.Codes("[78]");
  check.Text("H");
  check.Text("i in");
  check.Codes("[99][15 01]");
  check.Text(" the ");
  EXPECT_EQ(check.Finish(), std::nullopt);

  check.Reset();
  // Nine characters against a decoded ten, so the difference is at position 10.
  check.Text("Hi in the");
  check.Codes("[78][99][15 01]");
  EXPECT_EQ(check.Finish(), 10u);  // the codes give back one blank more
}

// Codes that give back the whole text are still caught when they give back
// text from the other side of a cut.
TEST(RoundTripCheck, NoCodeGivesBackTextAcrossACut) {
  // A cut requires both sides to be level: "i" is still owed when it comes, so position 2 is
  // reported although the joined codes spell "Hix".
  const Dictionary dictionary(LoadedTable());
  RoundTripCheck check(dictionary);
  check.Text("Hi");
  check.Codes("[78]");
  check.Cut();
  check.Text("x");
  check.Codes("[99][A8]");
  EXPECT_EQ(check.Finish(), 2u);

  // The same text and codes pass once the "i" is given back before the cut.
  check.Reset();
  check.Text("Hi");
  check.Codes("[78][99]");
  check.Cut();
  check.Text("x");
  check.Codes("[A8]");
  EXPECT_EQ(check.Finish(), std::nullopt);
}

TEST(RoundTripCheck, ReadsTheBuiltInDictionaryWhenNoTableIsLoaded) {
  RoundTripCheck check(Dictionary::BuiltIn());
  check.Text(" in the ");
  check.Codes("[15 01]");
  EXPECT_EQ(check.Finish(), std::nullopt);
  EXPECT_EQ(RoundTripMessage(5),
            "Internal error: the codes do not give back the text from character 5 on. No result "
            "is shown.");
}

}  // namespace
}  // namespace compressor
