// SPDX-License-Identifier: GPL-3.0-or-later
#include "proposalfile/apply_input.h"

#include <gtest/gtest.h>

namespace proposalfile {
namespace {

using gametext::TableLineFault;
using gametext::TableLineFaultKind;

// The edits as "LINE:INDEX=TEXT", to compare in one line.
std::vector<std::string> EditsOf(const std::variant<ListedLines, FileRefusal>& read) {
  std::vector<std::string> edits;
  // A refused file gives no edits, just as an empty one does, so a test that must tell them apart
  // also checks which alternative is held.
  if (const auto* listed = std::get_if<ListedLines>(&read)) {
    for (const tableeditor::EntryEdit& edit : listed->edits) {
      edits.push_back(std::to_string(edit.line) + ":" + std::to_string(edit.index) + "=" +
                      edit.text);
    }
  }
  return edits;
}

// The first content is a list although its text holds an equals sign, and the second gives the
// same edits as a table. The line "50= " makes its file a table without giving an edit itself.
// Entry 257 is 1601, since 0x1601 - 0x1500 = 257.
TEST(ReadApplyInput, TellsATableFromAListByItsFirstLineThatIsNoComment) {
  const struct {
    std::string content;
    std::vector<std::string> edits;
  } cases[] = {
      {"[15 01]\t\"a=b\"\n15 02\t\"c\"\n", {"1:1=a=b", "2:2=c"}},
      {"1501=a=b\n1502=c\n", {"1:1=a=b", "2:2=c"}},
      {"\xEF\xBB\xBF# made elsewhere\r\n\r\n#\r\n1501= in \r\n", {"4:1= in "}},
      {"\n\n# a comment\n50= \n1601=x\n", {"5:257=x"}},
      {"# only comments\n\n# here\n", {}},  // no table line: a list, as ever
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    EXPECT_EQ(EditsOf(ReadApplyInput(c.content)), c.edits);
  }
}

// A list file keeps its reading, comment lines refused as before.
TEST(ReadApplyInput, ReadsAListAsReadListedLinesDoes) {
  const std::string content = "# a comment\n[15 01]\t\"a\"\nno tab\n";
  const auto read = ReadApplyInput(content);
  ASSERT_TRUE(std::holds_alternative<ListedLines>(read));
  const ListedLines expected = ReadListedLines(content);
  EXPECT_EQ(std::get<ListedLines>(read).unreadable, expected.unreadable);
  EXPECT_EQ(EditsOf(read), (std::vector<std::string>{"2:1=a"}));
}

TEST(ReadApplyInput, CountsWhatATableSaysNothingOf) {
  const auto read = ReadApplyInput("00=\n1500=x\n1C02=[name]\n/=\\n\n*=[end]\n91=a\n50=\n1501=e\n");
  ASSERT_TRUE(std::holds_alternative<ListedLines>(read));
  EXPECT_EQ(std::get<ListedLines>(read).passedOver, 6u);
  EXPECT_EQ(EditsOf(read), (std::vector<std::string>{"8:1=e"}));
}

TEST(ReadApplyInput, RefusesTheWholeFileAtItsFirstFault) {
  const struct {
    std::string content;
    FileRefusal refusal;
  } cases[] = {
      {"[15 01]\t\"a\"\n\n1502=b\n", LineOfOtherForm{3, LinesForm::kList}},
      {"15 01\t\"a\"\n1502=b\n[15 03]\t\"c\"\n", LineOfOtherForm{2, LinesForm::kList}},
      {"1501=a\n# [15 02]\t\"b\"\n[15 02]\t\"b\"\n", LineOfOtherForm{3, LinesForm::kTable}},
      {"1501=a\n15 02\t\"b\"\n", LineOfOtherForm{2, LinesForm::kTable}},
      {"1501=a\n1502\n[15 02]\t\"b\"\n", TableLineFault{TableLineFaultKind::kWithoutEquals, 2, 0}},
      {"1501=a\n[15 02]\t\"b\"\n1502\n", LineOfOtherForm{2, LinesForm::kTable}},
      {"1501=a\n150=b\n", TableLineFault{TableLineFaultKind::kOddDigits, 2, 0}},
      {"1501=a\n15G1=b\n", TableLineFault{TableLineFaultKind::kNotHexadecimal, 2, 0}},
      {"1501=a\n\n15ff=b\n15FF=c\n", TableLineFault{TableLineFaultKind::kBytesGivenTwice, 4, 3}},
      {"1501=a\n1502=\xC3\n", TableLineFault{TableLineFaultKind::kNotUtf8, 2, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    const auto read = ReadApplyInput(c.content);
    // Asserted because std::get below throws if the file was read after all.
    ASSERT_TRUE(std::holds_alternative<FileRefusal>(read));
    EXPECT_EQ(std::get<FileRefusal>(read), c.refusal);
  }
}

}  // namespace
}  // namespace proposalfile
