// SPDX-License-Identifier: GPL-3.0-or-later
#include "housewords/json_string.h"

#include <gtest/gtest.h>

namespace housewords {
namespace {

// Checks the JSON string writer and reader against tables of literal cases, then against each
// other. The writer's table fixes the exact spelling of its output, down to upper-case hexadecimal
// digits. The reader's tables are wider than what the writer produces, since people may type any
// valid escape, and its refusals are compared whole: fault, offset and quoted escape.
TEST(JsonString, QuotesAndEscapesWhatJsonRequires) {
  const struct {
    std::string text;
    std::string json;
  } cases[] = {
      {"", "\"\""},
      {" in the ", "\" in the \""},
      {"say \"hi\"\\", "\"say \\\"hi\\\"\\\\\""},
      {"a\nb\r\tc", "\"a\\nb\\r\\tc\""},
      {std::string("\x01\x1F\x7F", 3), "\"\\u0001\\u001F\\u007F\""},
      {"caf\xC3\xA9", "\"caf\xC3\xA9\""},
      {"</script>", "\"</script>\""},
      {"a\xFF"
       "b",
       "\"a\xEF\xBF\xBD"
       "b\""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(JsonString(c.text), c.json);
  }
}

// Includes forms that JsonString does not write, such as "\/", "\b", lower-case digits and
// surrogate pairs. The null character is built with a length, because a plain literal would end
// before it. U+007F is accepted unescaped, although the writer escapes it.
TEST(ReadJsonString, ReadsEveryEscapeOfJson) {
  const struct {
    std::string json;
    std::string text;
  } cases[] = {
      {"\"\"", ""},
      {"\" in the \"", " in the "},
      {"\"say \\\"hi\\\"\\\\ \\/\"", "say \"hi\"\\ /"},
      {"\"\\b\\f\\n\\r\\t\"", "\b\f\n\r\t"},
      {"\"\\u0041\\u00e9\\u00E9\"", "A\xC3\xA9\xC3\xA9"},
      {"\"\\u0000\"", std::string(1, '\0')},
      {"\"\\ud83d\\ude00 \\uD83D\\uDE00\"", "\xF0\x9F\x98\x80 \xF0\x9F\x98\x80"},
      {"\"caf\xC3\xA9\x7F\"", "caf\xC3\xA9\x7F"},
  };
  for (const auto& c : cases) {
    const auto read = ReadJsonString(c.json);
    // A refusal must stop the test here, since std::get on the other alternative throws and would
    // hide which case failed.
    ASSERT_TRUE(std::holds_alternative<std::string>(read)) << c.json;
    EXPECT_EQ(std::get<std::string>(read), c.text) << c.json;
  }
}

TEST(ReadJsonString, ReadsBackWhateverJsonStringWrites) {
  std::string everyCharacter;
  // All 128 ASCII characters go into one string, which covers every escape the writer has. Higher
  // bytes are left out: alone they are malformed UTF-8, which the writer replaces, so they could
  // not come back the same.
  for (int byte = 0; byte < 0x80; ++byte) {
    everyCharacter += static_cast<char>(byte);
  }
  // The other texts bring in blanks at both ends, three-byte and four-byte characters, and U+FFFF,
  // the last code point that fits in three bytes.
  for (const std::string& text :
       {everyCharacter, std::string(" you "), std::string("\xE5\x9C\xB0\xE7\x90\x83"),
        std::string("\xF0\x9F\x98\x80\xEF\xBF\xBF")}) {
    const auto read = ReadJsonString(JsonString(text));
    ASSERT_TRUE(std::holds_alternative<std::string>(read)) << JsonString(text);
    EXPECT_EQ(std::get<std::string>(read), text);
  }
}

// Offsets count bytes of the literal with the opening quote at 0, so the backslash in "a\qb" is at
// 2. In "abc\" the last quote is escaped, so the string never closes and the offset is the full
// length, 6. A high surrogate followed by an ordinary escape is blamed on the surrogate, not on
// the escape after it.
TEST(ReadJsonString, RefusesWhatIsNotOneJsonStringAndSaysWhere) {
  const struct {
    std::string json;
    JsonStringRefusal refusal;
  } cases[] = {
      {"", {JsonStringFault::kNoOpeningQuote, 0, ""}},
      {"abc", {JsonStringFault::kNoOpeningQuote, 0, ""}},
      {" \"abc\"", {JsonStringFault::kNoOpeningQuote, 0, ""}},
      {"\"abc", {JsonStringFault::kNoClosingQuote, 4, ""}},
      {"\"abc\\\"", {JsonStringFault::kNoClosingQuote, 6, ""}},
      {"\"abc\\", {JsonStringFault::kNoClosingQuote, 5, ""}},
      {"\"abc\" ", {JsonStringFault::kTextAfterClosingQuote, 5, ""}},
      {"\"a\"\"b\"", {JsonStringFault::kTextAfterClosingQuote, 3, ""}},
      {"\"a\tb\"", {JsonStringFault::kControlCharacter, 2, ""}},
      {"\"a\rb\"", {JsonStringFault::kControlCharacter, 2, ""}},
      {"\"a\\qb\"", {JsonStringFault::kUnknownEscape, 2, "\\q"}},
      {"\"a\\'\"", {JsonStringFault::kUnknownEscape, 2, "\\'"}},
      {"\"a\\\xC3\xA9\"", {JsonStringFault::kUnknownEscape, 2, "\\\xC3\xA9"}},
      {"\"\\u12\"", {JsonStringFault::kShortUnicodeEscape, 1, "\\u12"}},
      {"\"\\u12G4\"", {JsonStringFault::kShortUnicodeEscape, 1, "\\u12"}},
      {"\"\\u\"", {JsonStringFault::kShortUnicodeEscape, 1, "\\u"}},
      {"\"\\U0041\"", {JsonStringFault::kUnknownEscape, 1, "\\U"}},
      {"\"x\\uD83D\"", {JsonStringFault::kLoneSurrogate, 2, "\\uD83D"}},
      {"\"\\uD83Dx\"", {JsonStringFault::kLoneSurrogate, 1, "\\uD83D"}},
      {"\"\\uD83D\\u0041\"", {JsonStringFault::kLoneSurrogate, 1, "\\uD83D"}},
      {"\"\\uDE00\"", {JsonStringFault::kLoneSurrogate, 1, "\\uDE00"}},
  };
  for (const auto& c : cases) {
    const auto read = ReadJsonString(c.json);
    ASSERT_TRUE(std::holds_alternative<JsonStringRefusal>(read)) << c.json;
    EXPECT_EQ(std::get<JsonStringRefusal>(read), c.refusal) << c.json;
  }
}

}  // namespace
}  // namespace housewords
