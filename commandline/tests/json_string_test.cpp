/*
 * Checks JsonString against exact literals, from empty text to control characters and malformed
 * UTF-8.
 */
#include "commandline/json_string.h"

#include <gtest/gtest.h>

namespace commandline {
namespace {

TEST(JsonString, QuotesAndEscapesWhatJsonRequires) {
  // The literals with \xFF and \xBD break off before the b, which the hexadecimal escape would
  // otherwise take as a further digit.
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

}  // namespace
}  // namespace commandline
