// SPDX-License-Identifier: GPL-3.0-or-later
#include "tableeditor/set_lengthify.h"

#include <gtest/gtest.h>

namespace tableeditor {
namespace {

// Brings a text of game codes to an exact length: codes beyond it are cut off on the right,
// missing ones are filled there with the pad code, and length 0 gives an empty text.
TEST(SetLengthify, CutsOrPadsOnTheRightToExactlyTheLength) {
  const struct {
    gametext::GameText InText;
    std::size_t Length;
    gametext::GameText result;
  } cases[] = {
      {{0x91}, 4, {0x91, 0x50, 0x50, 0x50}},
      {{}, 3, {0x50, 0x50, 0x50}},
      {{0xA4, 0x98, 0x95}, 3, {0xA4, 0x98, 0x95}},
      {{0xA4, 0x98, 0x95}, 2, {0xA4, 0x98}},
      {{0xA4, 0x98, 0x95}, 0, {}},
      {{}, 0, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SetLengthify(c.InText, c.Length, 0x50), c.result) << "length " << c.Length;
  }
}

// A second pad code shows that the argument is used, not a fixed 0x50.
TEST(SetLengthify, PadsWithTheGivenCharacter) {
  EXPECT_EQ(SetLengthify({0x71}, 3, 0x01), (gametext::GameText{0x71, 0x01, 0x01}));
}

}  // namespace
}  // namespace tableeditor
