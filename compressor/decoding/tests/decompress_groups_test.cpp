// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/decoding/decompress_groups.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "compressor/dictionary/dictionary.h"

namespace {

using compressor::DecompressionFault;
using compressor::DecompressionRefusal;

// The second case holds a control code, entry 0 and a byte without a character; all three come
// back with their digits' case untouched. In the first case the two spaces before "in" are the one
// from [50] and the one that begins entry 1.
TEST(DecompressGroups, TextComesBackAndEveryOtherGroupAsItStands) {
  const compressor::CodeReader reader(compressor::Dictionary::BuiltIn());
  struct Case {
    std::string codes;
    std::string text;
  };
  const Case cases[] = {
      {"[78][99][03][1C 02 01][50][15 01]", "Hi[03][1C 02 01]  in the "},
      {"[1c 02][15 00][53]", "[1c 02][15 00][53]"},
      {"[15 0c]", " to "},
      {"[00 01 02 03 04 05 06 07][A8]", "[00 01 02 03 04 05 06 07]x"},
      {"", ""},
  };
  for (const Case& c : cases) {
    // Starts empty for each case because the function appends.
    std::string text;
    EXPECT_EQ(compressor::ReadPassingGroups(reader, c.codes, text), std::nullopt) << c.codes;
    EXPECT_EQ(text, c.text) << c.codes;
  }
}

// Positions count from the start of the whole text even after a group was passed through: in
// "[03]x" the reader starts again behind [03] and refuses at its own position 1, to which the four
// characters already done are added, giving 5.
TEST(DecompressGroups, RefusesWhatIsNoGroupAtItsPosition) {
  const compressor::CodeReader reader(compressor::Dictionary::BuiltIn());
  struct Case {
    std::string codes;
    std::size_t position;
  };
  const Case cases[] = {{"[03]x", 5}, {"[A8][1C 02", 5}, {"[1C  02]", 1}, {"[78][]", 5}};
  for (const Case& c : cases) {
    std::string text;
    EXPECT_EQ(compressor::ReadPassingGroups(reader, c.codes, text),
              (DecompressionRefusal{DecompressionFault::kMalformedCode, c.position, ""}))
        << c.codes;
  }
}

}  // namespace
