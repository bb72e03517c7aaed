// SPDX-License-Identifier: GPL-3.0-or-later
#include "gametext/table_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gametext/utf8.h"

namespace gametext {
namespace {

// Runs the table file functions over lists of cases. ReadTableLines takes a whole file and gives
// either its lines or one fault, HasTableLineForm and IsTableComment judge a single line, and
// IsWellFormedUtf8 judges any text. Read unwraps the good result for the first test; on a fault it
// records a failure and gives empty lines, so that the cases after it still run.
TableLines Read(std::string_view file) {
  auto read = ReadTableLines(file);
  EXPECT_TRUE(std::holds_alternative<TableLines>(read)) << file;
  return std::holds_alternative<TableLines>(read) ? std::get<TableLines>(read) : TableLines{};
}

TEST(TableFile, ReadsTheLinesOfATable) {
  const struct {
    const char* name;
    // The byte-order mark stands in a literal of its own in the CRLF case, since a hex escape
    // takes in every hex digit that follows and would swallow the "91".
    std::string file;
    std::vector<TableLine> lines;
    std::size_t otherMarkLines;
  } cases[] = {
      {"one line without a line end", "91=a", {{1, {0x91}, "a"}}, 0},
      {"upper and lower case digits",
       "1501= in the \n15ff=x\n15Fe=y\n",
       {{1, {0x15, 0x01}, " in the "}, {2, {0x15, 0xFF}, "x"}, {3, {0x15, 0xFE}, "y"}},
       0},
      {"blanks around the text are kept",
       "50= \n1502=  a  \n",
       {{1, {0x50}, " "}, {2, {0x15, 0x02}, "  a  "}},
       0},
      {"only the first '=' ends the digits", "1503==a=b\n", {{1, {0x15, 0x03}, "=a=b"}}, 0},
      {"an empty text", "00=\n", {{1, {0x00}, ""}}, 0},
      {"byte-order mark and CRLF",
       "\xEF\xBB\xBF"
       "91=a\r\n92=b\r\n",
       {{1, {0x91}, "a"}, {2, {0x92}, "b"}},
       0},
      {"comments and empty lines count in the line numbers",
       "# made by hand\n\n  \t\n#91=no\n91=a\n",
       {{5, {0x91}, "a"}},
       0},
      {"lines of other marks are counted",
       "*FE\n/00=<end>\n\\01\n$8000\n!02=x\n@chapter\n(3)\n91=a\n",
       {{8, {0x91}, "a"}},
       7},
      {"long byte sequences", "1C0201=[name]\n", {{1, {0x1C, 0x02, 0x01}, "[name]"}}, 0},
      {"UTF-8 in a text", "20=\xC3\xA9\xE2\x80\xA6\n", {{1, {0x20}, "\xC3\xA9\xE2\x80\xA6"}}, 0},
      {"a text that spells U+FFFD itself", "20=\xEF\xBF\xBD\n", {{1, {0x20}, "\xEF\xBF\xBD"}}, 0},
      {"an empty file", "", {}, 0},
      {"a byte-order mark alone", "\xEF\xBB\xBF", {}, 0},
  };
  for (const auto& c : cases) {
    const TableLines read = Read(c.file);
    EXPECT_EQ(read.lines, c.lines) << c.name;
    EXPECT_EQ(read.otherMarkLines, c.otherMarkLines) << c.name;
  }
}

// The cases also fix which fault wins within one line. A missing '=' comes before bad digits
// ("hello"), and bad digits come before an odd count: " 1501" has five characters in front of '='
// and is still kNotHexadecimal.
TEST(TableFile, RefusesTheFirstFaultWithItsLine) {
  const struct {
    const char* name;
    // The UTF-16 case passes its length, 10, because the text holds zero bytes and would otherwise
    // end at the first.
    std::string file;
    TableLineFault fault;
  } cases[] = {
      {"no '='", "91=a\n9192\n", {TableLineFaultKind::kWithoutEquals, 2}},
      {"a letter that is no hex digit, without '='",
       "hello\n",
       {TableLineFaultKind::kWithoutEquals, 1}},
      {"odd digits", "# x\n915=a\n", {TableLineFaultKind::kOddDigits, 2}},
      {"one digit", "9=a\n", {TableLineFaultKind::kOddDigits, 1}},
      {"a letter that is no hex digit", "15G1=a\n", {TableLineFaultKind::kNotHexadecimal, 1}},
      {"a mistyped first digit", "l501=a\n", {TableLineFaultKind::kNotHexadecimal, 1}},
      {"a blank in front of the digits", " 1501=a\n", {TableLineFaultKind::kNotHexadecimal, 1}},
      {"a blank among the digits", "15 01=a\n", {TableLineFaultKind::kNotHexadecimal, 1}},
      {"nothing in front of '='", "=a\n", {TableLineFaultKind::kNotHexadecimal, 1}},
      {"a character outside ASCII first", "\xC3\xA9=a\n", {TableLineFaultKind::kNotHexadecimal, 1}},
      {"bytes given twice", "1501=a\n\n1501=b\n", {TableLineFaultKind::kBytesGivenTwice, 3, 1}},
      {"bytes given twice in either case",
       "15AB=a\n15ab=b\n",
       {TableLineFaultKind::kBytesGivenTwice, 2, 1}},
      {"not UTF-8 in a text", "91=a\r\n92=\xFF\r\n", {TableLineFaultKind::kNotUtf8, 2}},
      {"not UTF-8 in a comment", "#\xE9t\xE9\n91=a\n", {TableLineFaultKind::kNotUtf8, 1}},
      {"a UTF-16 file",
       std::string("\xFF\xFE"
                   "9\0"
                   "1\0=\0a\0",
                   10),
       {TableLineFaultKind::kNotUtf8, 1}},
      {"an encoded surrogate", "91=\xED\xA0\x80\n", {TableLineFaultKind::kNotUtf8, 1}},
      {"the first of two faults", "91=a\n9=x\n92=\xFF\n", {TableLineFaultKind::kOddDigits, 2}},
  };
  for (const auto& c : cases) {
    const auto read = ReadTableLines(c.file);
    // Must be an ASSERT: std::get on the next line throws when the variant holds lines instead.
    ASSERT_TRUE(std::holds_alternative<TableLineFault>(read)) << c.name;
    EXPECT_EQ(std::get<TableLineFault>(read), c.fault) << c.name;
  }
}

TEST(TableFile, TellsTheTableFormOfALine) {
  const struct {
    const char* line;
    // Only hex digits up to the first '=' matter, at least one of them. "abc=x" passes in spite of
    // its odd count, which ReadTableLines refuses later as kOddDigits.
    bool tableForm;
  } cases[] = {
      {"1501= in the ", true}, {"91=", true},      {"abc=x", true}, {"[15 01]\t\"a=b\"", false},
      {"=a", false},           {"15 01=a", false}, {"1501", false}, {"*FE", false},
      {"x1=a", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HasTableLineForm(c.line), c.tableForm) << c.line;
  }
}

// The lines ReadTableLines passes over, and that apply's reader passes over
// in a list as well.
TEST(TableFile, TellsACommentLine) {
  const struct {
    const char* line;
    // The '#' has to be the very first character, though a line of nothing but blanks and tabs
    // passes too. A lone "\r" does not count as blank.
    bool comment;
  } cases[] = {
      {"", true},           {" \t ", true},    {"# a note", true}, {"#1501=x", true},
      {" # a note", false}, {"1501=#", false}, {"*FE", false},     {"\r", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsTableComment(c.line), c.comment) << '"' << c.line << '"';
  }
}

TEST(Utf8, TellsWellFormedText) {
  const struct {
    std::string text;
    // The refused texts are a byte that starts nothing, a lead byte without its second, an
    // overlong '/' (C0 AF), the surrogate U+DC00 and 0x110000, one past the last code point.
    // U+FFFD spelled out is well formed, so finding it in decoded text proves no fault.
    bool wellFormed;
  } cases[] = {
      {"", true},
      {"plain", true},
      {"\xC3\xA9", true},
      {"\xF0\x9F\x98\x80", true},
      {"\xEF\xBF\xBD", true},
      {"\xFF", false},
      {"\xC3", false},
      {"\xC0\xAF", false},
      {"\xED\xB0\x80", false},
      {"\xF4\x90\x80\x80", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsWellFormedUtf8(c.text), c.wellFormed) << c.text;
  }
}

}  // namespace
}  // namespace gametext
