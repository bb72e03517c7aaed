// SPDX-License-Identifier: GPL-3.0-or-later
#include "commandline/option_words.h"

#include <gtest/gtest.h>

namespace commandline {
namespace {

// Runs ReadOptionWords on one flag and one option with a value, the two kinds it tells apart. The
// first test checks how accepted words are sorted, the second the exact message of each refusal.
constexpr KnownOption kOptions[] = {
    {"--json", ""},
    {"--rom", "--rom needs a file"},
};

// The cases fix the less obvious rules: the last "--rom" wins in either spelling, "--" itself is
// dropped, an empty word is an operand, and "--json" right after "--rom" is its value, not the
// flag.
TEST(ReadOptionWords, SortsOperandsFlagsAndValues) {
  const struct {
    std::vector<std::string> words;
    std::vector<std::string> operands;
    bool json;
    std::string rom;  // empty: not given
  } cases[] = {
      {{"compress", "--json", "Hi"}, {"compress", "Hi"}, true, ""},
      {{"--rom", "a.smc", "x"}, {"x"}, false, "a.smc"},
      {{"--rom=b.sfc", "--rom", "c.smc"}, {}, false, "c.smc"},
      {{"-", "--", "--json", "-x"}, {"-", "--json", "-x"}, false, ""},
      {{"", "--rom", "--json"}, {""}, false, "--json"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.words));
    const auto read = ReadOptionWords(c.words, kOptions);
    ASSERT_TRUE(std::holds_alternative<OptionWords>(read));
    const OptionWords& words = std::get<OptionWords>(read);
    EXPECT_EQ(words.operands, c.operands);
    EXPECT_EQ(words.flags.contains("--json"), c.json);
    // `at` throws on a missing key, so an option that was not given is compared as an empty
    // string.
    EXPECT_EQ(words.values.contains("--rom") ? words.values.at("--rom") : "", c.rom);
  }
}

// "--json=yes" is refused as unknown because a flag takes no value, and the message repeats the
// whole word.
TEST(ReadOptionWords, RefusesUnknownOptionsAndMissingValues) {
  const struct {
    std::vector<std::string> words;
    std::string message;
  } cases[] = {
      {{"--jsn"}, "unknown option --jsn"},
      {{"--json=yes"}, "unknown option --json=yes"},
      {{"-h2"}, "unknown option -h2"},
      {{"x", "--rom"}, "--rom needs a file"},
  };
  for (const auto& c : cases) {
    const auto read = ReadOptionWords(c.words, kOptions);
    ASSERT_TRUE(std::holds_alternative<UsageError>(read)) << c.message;
    EXPECT_EQ(std::get<UsageError>(read).message, c.message);
  }
}

}  // namespace
}  // namespace commandline
