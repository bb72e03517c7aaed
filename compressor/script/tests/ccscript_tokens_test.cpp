// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/script/ccscript_tokens.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using compressor::CcsTokenizer;
using compressor::CcsTokenKind;

// Holds a token's characters instead of its offsets, so that expected values can be written out by
// hand.
struct Seen {
  CcsTokenKind kind;
  std::string written;
  std::size_t line;

  friend bool operator==(const Seen&, const Seen&) = default;
};

// GoogleTest finds this through the namespace of Seen and uses it in failure messages. The kind is
// shown as its number, since a scoped enum has no stream output.
void PrintTo(const Seen& seen, std::ostream* out) {
  *out << static_cast<int>(seen.kind) << " \"" << seen.written << "\" line " << seen.line;
}

// The closing kEnd or kFault token is part of the result, which lets the fault test look at back()
// alone.
std::vector<Seen> Tokens(std::string_view module) {
  std::vector<Seen> seen;
  CcsTokenizer tokens(module);
  while (true) {
    const compressor::CcsToken token = tokens.Next();
    // The offsets count from the start of the module, with end one behind the last character;
    // equal offsets give an empty string.
    seen.push_back(
        {token.kind, std::string(module.substr(token.begin, token.end - token.begin)), token.line});
    if (token.kind == CcsTokenKind::kEnd || token.kind == CcsTokenKind::kFault) {
      return seen;
    }
  }
}

TEST(CcsTokenizer, CutsAModuleIntoTokensEachWithItsLine) {
  using enum CcsTokenKind;
  const std::vector<Seen> expected = {
      {kComment, "// a \"note\"", 1},
      {kWord, "ROM", 2},
      {kPunctuation, "[", 2},
      {kWord, "0x10", 2},
      {kPunctuation, "]", 2},
      {kPunctuation, "=", 2},
      {kComment, "/* two\nlines */", 2},
      {kStringOpen, "\"", 4},
      {kText, "Hi", 4},
      {kOther, "#&", 4},
      {kPause, "/", 4},
      {kEscape, "\\\"", 4},
      {kExpression, "{a\nb}", 4},
      {kText, "x", 5},
      {kRawGroup, "[15 0A]", 5},
      {kRawGroup, "[02", 5},
      {kStringClose, "\"", 5},
      {kEnd, "", 6},
  };
  EXPECT_EQ(Tokens("// a \"note\"\nROM[0x10] = /* two\nlines */\n"
                   "\"Hi#&/\\\"{a\nb}x[15 0A][02\"\r\n"),
            expected);
}

TEST(CcsTokenizer, FaultsWhereWhatIsNotClosedStarts) {
  EXPECT_EQ(Tokens("\n\"open\n").back(), (Seen{CcsTokenKind::kFault, "", 2}));
  EXPECT_EQ(Tokens("\n\n/* open").back(), (Seen{CcsTokenKind::kFault, "", 3}));
  EXPECT_EQ(Tokens("\"{\n}{open\"").back(), (Seen{CcsTokenKind::kFault, "", 2}));
}

TEST(CcsTokenizer, ReadsRawGroupsForCodesAndMenuText) {
  struct Case {
    std::string_view group;
    std::size_t bytes;
    bool bytesOnly;
    compressor::CcsMenuMark mark;
  };
  using enum compressor::CcsMenuMark;
  // Digits pair up across blanks: "1 5 0" gives the byte 15 and a digit left over, hence one byte
  // and bytesOnly false. An expression adds nothing to the count. When a group both opens and
  // closes menu text, the later mark wins: 19 02 02 closes, 02 19 02 opens.
  const Case cases[] = {
      {"\"[15 0a]\"", 2, true, kNone},      {"\"[150A{x}]\"", 2, false, kNone},
      {"\"[1 5 0]\"", 1, false, kNone},     {"\"[19 02]\"", 2, true, kOpens},
      {"\"[19 02 02]\"", 3, true, kCloses}, {"\"[02 19 02]\"", 3, true, kOpens},
  };
  for (const Case& c : cases) {
    CcsTokenizer tokens(c.group);
    // Passes over the opening quote, so that the next token is the group.
    tokens.Next();
    const compressor::CcsToken group = tokens.Next();
    ASSERT_EQ(group.kind, CcsTokenKind::kRawGroup) << c.group;
    EXPECT_EQ(group.compiledBytes, c.bytes) << c.group;
    EXPECT_EQ(group.bytesOnly, c.bytesOnly) << c.group;
    EXPECT_EQ(group.menuMark, c.mark) << c.group;
  }
}

TEST(CcsTokenizer, ACopyReadsOnWithoutMovingTheOriginal) {
  CcsTokenizer tokens("import \"a.ccs\" x");
  tokens.Next();
  CcsTokenizer ahead = tokens;
  EXPECT_EQ(ahead.Next().kind, CcsTokenKind::kStringOpen);
  EXPECT_EQ(ahead.Next().kind, CcsTokenKind::kText);
  // The copy has already read the quote and the text, yet the original still gives the quote.
  EXPECT_EQ(tokens.Next().kind, CcsTokenKind::kStringOpen);
}

}  // namespace
