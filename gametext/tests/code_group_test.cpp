// SPDX-License-Identifier: GPL-3.0-or-later
#include "gametext/code_group.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "gametext/code_notation.h"

namespace gametext {
namespace {

// One grammar for a group at the front of a text, and ReadCode reads a code
// exactly where that grammar finds a group of one or two bytes.
TEST(CodeGroup, ReadsTheGroupAtTheFrontOfATextAsCodesAreRead) {
  const struct {
    std::string_view text;
    std::size_t length;  // 0: no group
    std::size_t byteCount;
    std::uint8_t first;
    std::uint8_t second;
  } cases[] = {
      {"[1c 02 01][78]", 10, 3, 0x1C, 0x02},
      {"[03]", 4, 1, 0x03, 0},
      {"[15 0C]x", 7, 2, 0x15, 0x0C},
      {"[aB cD]", 7, 2, 0xAB, 0xCD},
      {"[03", 0, 0, 0, 0},
      {"[03 ]", 0, 0, 0, 0},
      {"[1C  02]", 0, 0, 0, 0},
      {"x[03]", 0, 0, 0, 0},
      {"[]", 0, 0, 0, 0},
      {"", 0, 0, 0, 0},
      {"[0G]", 0, 0, 0, 0},
      {"[123]", 0, 0, 0, 0},
      {"[15 01", 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    const std::optional<CodeGroupAtFront> group = ReadCodeGroup(c.text);
    const std::optional<NotationCode> code = ReadCode(c.text);
    if (c.length == 0) {
      EXPECT_FALSE(group.has_value()) << c.text;
      EXPECT_FALSE(code.has_value()) << c.text;
      continue;
    }
    ASSERT_TRUE(group.has_value()) << c.text;
    EXPECT_EQ(group->length, c.length) << c.text;
    EXPECT_EQ(group->byteCount, c.byteCount) << c.text;
    EXPECT_EQ(group->first, c.first) << c.text;
    EXPECT_EQ(group->second, c.second) << c.text;
    if (c.byteCount > 2) {
      EXPECT_FALSE(code.has_value()) << c.text;
    } else {
      EXPECT_EQ(code, (NotationCode{c.length, c.first, c.second})) << c.text;
    }
  }
}

}  // namespace
}  // namespace gametext
