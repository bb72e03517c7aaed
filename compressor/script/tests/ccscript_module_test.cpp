// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/script/ccscript_module.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "compressor/tests/support/ccscript_fixtures.h"

namespace compressor {

// So that a failure shows the run and not its bytes.
void PrintTo(const CcsTextRun& run, std::ostream* out) {
  *out << "line " << run.line << ": \"" << run.written << "\" (\"" << run.text << "\")";
}

// Stays in the namespace of CcsCounts, because GoogleTest finds PrintTo by argument-dependent
// lookup. A count added to the struct has to be added here as well, or two values that differ only
// in it print alike.
void PrintTo(const CcsCounts& counts, std::ostream* out) {
  *out << "modules " << counts.modules << ", text strings " << counts.textStrings << ", text bytes "
       << counts.textBytes << ", raw groups " << counts.rawGroupBytes << ", pauses "
       << counts.pauseBytes << ", escapes " << counts.escapeBytes << ", other characters "
       << counts.otherCharacterBytes << ", menu text " << counts.menuTextBytes
       << ", strings that are no text " << counts.nonTextStringBytes;
}

}  // namespace compressor

namespace {

using compressor::CcsCodeGroup;
using compressor::CcsCounts;
using compressor::CcsFault;
using compressor::CcsFaultKind;
using compressor::CcsModule;
using compressor::CcsTextRun;
using compressor::ParseCcsModule;

// Parses a module that the test expects to be accepted. A refusal is recorded as a failure without
// ending the test, and the empty module returned lets the caller's checks run on.
CcsModule Read(std::string_view bytes) {
  auto read = ParseCcsModule(std::string(bytes));
  if (const auto* fault = std::get_if<CcsFault>(&read)) {
    ADD_FAILURE() << "refused at line " << fault->line << ": " << bytes;
    return {};
  }
  return std::get<CcsModule>(std::move(read));
}

// Keeps the text runs in module order and drops the verbatim parts and the dictionary codes, so an
// expected list says nothing about what stands between two runs.
std::vector<CcsTextRun> Runs(const CcsModule& module) {
  std::vector<CcsTextRun> runs;
  for (const compressor::CcsPart& part : compressor::CcsModuleParts(module)) {
    if (const auto* run = std::get_if<CcsTextRun>(&part)) {
      runs.push_back(*run);
    }
  }
  return runs;
}

// Compares by `text`, the form in the compressor's characters, and not by `written`: a "*" in the
// module shows up as "#" here.
std::vector<std::string> RunTexts(std::string_view bytes) {
  std::vector<std::string> texts;
  for (const CcsTextRun& run : Runs(Read(bytes))) {
    texts.push_back(run.text);
  }
  return texts;
}

// The counterpart of Runs for dictionary codes. Groups that are no such code do not appear, as
// they are kept in verbatim parts.
std::vector<CcsCodeGroup> Codes(const CcsModule& module) {
  std::vector<CcsCodeGroup> codes;
  for (const compressor::CcsPart& part : compressor::CcsModuleParts(module)) {
    if (const auto* code = std::get_if<CcsCodeGroup>(&part)) {
      codes.push_back(*code);
    }
  }
  return codes;
}

TEST(CcsModule, PartsGiveTheModuleBackByteForByte) {
  for (const std::string_view fixture : testsupport::kCcsFixtures) {
    const CcsModule module = Read(fixture);
    EXPECT_EQ(compressor::CcsModuleBytes(module), fixture);
    // Verbatim parts stand only between the others, never two in a row.
    const std::vector<compressor::CcsPart> parts = compressor::CcsModuleParts(module);
    // Starts at 1 because each pass looks back one part; a module of one part or none needs no
    // check.
    for (std::size_t at = 1; at < parts.size(); ++at) {
      EXPECT_FALSE(std::holds_alternative<compressor::CcsVerbatim>(parts[at - 1]) &&
                   std::holds_alternative<compressor::CcsVerbatim>(parts[at]));
    }
  }
}

TEST(CcsModule, ReadsTheShopAsTextRunsAndKeepsTheRest) {
  const CcsModule module = Read(testsupport::kCcsShop);
  const std::vector<CcsTextRun> expected = {
      {"@Welcome, ", "@Welcome, ", 4},
      {"!  Is there anything you'd like?", "!  Is there anything you'd like?", 4},
      {"  I'll give you $", "  I'll give you $", 5},
      {" for it.", " for it.", 5},
  };
  EXPECT_EQ(Runs(module), expected);
  EXPECT_TRUE(Codes(module).empty());
  CcsCounts counts;
  counts.modules = 1;
  counts.textStrings = 3;
  counts.textBytes = 67;
  counts.rawGroupBytes = 15;
  counts.menuTextBytes = 7;  // "Buy" and "Sell"
  EXPECT_EQ(module.counts, counts);
  // 15 bytes of raw groups and 7 of menu labels; the text bytes are not part of this sum.
  EXPECT_EQ(module.counts.CodeBytes(), 22u);
}

// The lengths of the fifteen runs add up to the 284 text bytes. "@The Caf" breaks off before "é",
// which is counted among the other characters and not in a run.
TEST(CcsModule, ReadsTheInnWithEveryKindOfStringThatIsNoText) {
  const CcsModule module = Read(testsupport::kCcsInn);
  const std::vector<CcsTextRun> expected = {
      {"@Good evening, traveler. Would you like to stay the night?",
       "@Good evening, traveler. Would you like to stay the night?", 9},
      {"@Maybe another time, then.", "@Maybe another time, then.", 12},
      {"@That will be $", "@That will be $", 15},
      {". *Yawn*... Sleep well!", ". #Yawn#... Sleep well!", 15},
      {"@Room ", "@Room ", 16},
      {"3 is yours ", "3 is yours ", 16},
      {" the key is here", " the key is here", 16},
      {"@She said ", "@She said ", 17},
      {"Welcome", "Welcome", 17},
      {" and smiled.", " and smiled.", 17},
      {"@Which do you choose?", "@Which do you choose?", 18},
      {"@The map shows the town.", "@The map shows the town.", 19},
      {"@And that is the town.", "@And that is the town.", 22},
      {"@The Caf", "@The Caf", 24},
      {" is closed for the night.", " is closed for the night.", 24},
  };
  EXPECT_EQ(Runs(module), expected);
  CcsCounts counts;
  counts.modules = 1;
  counts.textStrings = 11;
  counts.textBytes = 284;
  counts.rawGroupBytes = 11;
  counts.pauseBytes = 4;
  counts.escapeBytes = 3;
  counts.otherCharacterBytes = 4;  // "#", "&" and the two bytes of "é"
  counts.menuTextBytes = 5 + 44;   // the labels, and the text between 19 02 and its end
  counts.nonTextStringBytes = 67;  // an expression counts as no byte
  EXPECT_EQ(module.counts, counts);
}

// Each module mixes strings the reader must pass over with strings it must give. The trailing "Hi"
// or "Bye" shows where the skipping ends: a reader that skips too far loses it, one that stops too
// early gives an extra run.
TEST(CcsModule, LeavesStringsThatAreNoTextAlone) {
  struct Case {
    std::string_view module;
    std::vector<std::string> runs;
  };
  // Words count whole, so "important" does not act as import. Only the first argument of setcount
  // is a name, which is why "Three" is text. Spaces and comments may stand between a word and what
  // it governs, and a command's body is a single value or one braced block, so the string after it
  // is text again.
  const Case cases[] = {
      {"import \"shop.ccs\" \"Hi\"", {"Hi"}},
      {"import /* a file */\n  \"shop.ccs\"", {}},
      {"important \"Hi\"", {"Hi"}},
      {"count(\"sheep\") \"Hi\"", {"Hi"}},
      {"setcount ( \"sheep\", 3 )", {}},
      {"setcount(\"sheep\", \"Three\")", {"Three"}},
      {"ROM[0xc50000] = \"Name\" \"Hi\"", {"Hi"}},
      {"ROM [ 0x10 ] = // the value\n \"Name\"", {}},
      {"ROMTBL[0xd5, 4, 2] = byte[2] \"Ab\" \"Hi\"", {"Hi"}},
      {"ROM[1] = long \"Ab\"", {}},
      {"ROM[1] = short -5 \"Hi\"", {"Hi"}},
      {"ROM[1] = { \"one\" \"two\" } \"Hi\"", {"Hi"}},
      {"ROM[1] = goto(town.start) \"Hi\"", {"Hi"}},
      {"ROM[1] = !\"Name\" \"Hi\"", {"Hi"}},
      {"ROM[1] = ~\"Name\" \"Hi\"", {"Hi"}},
      {"ROM[1] = ! \"Name\"", {"Name"}},  // a sign apart from its string signs nothing
      {"ROM[1] = e(\"inside\", 2) \"Hi\"", {"Hi"}},
      {"ROM[\"x\"] = 5 \"Hi\"", {"Hi"}},
      {"ROM \"Hi\"", {"Hi"}},
      {"command greet(n) { \"Hi \" n } \"Bye\"", {"Bye"}},
      {"command greet \"Hi\" \"Bye\"", {"Bye"}},
      {"command shout ~\"Hi\" \"Bye\"", {"Bye"}},
      {"command two(a, b) byte[1] \"Hi\" \"Bye\"", {"Bye"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RunTexts(c.module), c.runs) << c.module;
  }
}

// Two things make menu text: the stretch opened by the bytes 19 02, and a label in front of a ":"
// directly inside the braces of a menu.
TEST(CcsModule, LeavesMenuTextAlone) {
  struct Case {
    std::string_view module;
    std::vector<std::string> runs;
  };
  // The stretch runs on across strings until an 02 byte or the word eob. In [19 02 02] the second
  // 02 closes it at once, so "A" is text. It does not nest: after a second [19 02] one [02] is
  // still enough, and only "C" is left. A lone [19] opens nothing, and neither preob nor eob.x
  // counts as eob. For labels, menu(1) is no menu, so its "Yes" is text.
  const Case cases[] = {
      {"\"[19 02]Left\" next \"Right[02]After\"", {"After"}},
      {"\"[1902]Up\" eob \"Down\"", {"Down"}},
      {"\"[02 19 02]A[02]B\"", {"B"}},
      {"\"[19 02 02]A\"", {"A"}},
      {"\"[19 02]A[19 02]B[02]C\"", {"C"}},
      {"\"[19]A[02]B\"", {"A", "B"}},
      {"\"[19 02]A\" preob \"B\" eob.x \"C\"", {}},
      {"menu { \"Yes\": \"Fine.\" \"No\" : goto(a) }", {"Fine."}},
      {"menu 2 { \"Yes\" /* c */ : { \"Fine.\" } default: \"Hm\" }", {"Fine.", "Hm"}},
      {"{ \"Yes\": \"Fine.\" }", {"Yes", "Fine."}},
      {"menu(1) { \"Yes\": 1 }", {"Yes"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RunTexts(c.module), c.runs) << c.module;
  }
}

TEST(CcsModule, KeepsTheCharactersTheGameReadsDifferentlyOutOfText) {
  // "*" is the byte of the compressor's "#"; "#" and "&" compile to bytes
  // the reading table does not name; "]", "}", "~" and bytes past ASCII are
  // no text either.
  EXPECT_EQ(RunTexts("\"a*b#c&d]e}f~g\xC3\xA9h\tk\""),
            (std::vector<std::string>{"a#b", "c", "d", "e", "f", "g", "h", "k"}));
  // Pauses, escapes, an expression and a group each cut the run without adding a character to it,
  // so the pieces on both sides come out as runs of their own.
  EXPECT_EQ(RunTexts("\"A/b|c\\\"d\\\\e\\nf{x}g[03]h\""),
            (std::vector<std::string>{"A", "b", "c", "d", "e", "f", "g", "h"}));
  // Outside an assignment or a command body, a sign in front of a string does not stop it from
  // being text.
  EXPECT_EQ(RunTexts("!\"Bang\" ~\"Tilde\""), (std::vector<std::string>{"Bang", "Tilde"}));
}

// An entry number is the section's offset from 0x15 times 256 plus the second byte: [17 FF] gives
// 2 * 256 + 255 = 767. Case and spacing do not matter for reading but are kept in `written`. Left
// out are [14 01], whose first byte is no section, groups with a third byte or an expression, and
// codes in menu text or behind import.
TEST(CcsModule, GivesTheDictionaryCodesInTextPositions) {
  const CcsModule module = Read(
      "\"Go[15 0A]now[150a]\"\n"
      "\"[14 01][15 0A 00][15 0A{x}][17 FF][ 16 00 ]\"\n"
      "\"[19 02][15 0B][02]\" import \"[15 0C]\"\n");
  const std::vector<CcsCodeGroup> expected = {
      {"[15 0A]", 10, 1}, {"[150a]", 10, 1}, {"[17 FF]", 767, 2}, {"[ 16 00 ]", 256, 2}};
  // The terms follow the groups in order. [15 0A{x}] counts 2, as its expression adds no byte, and
  // [15 0B] counts although it stands in menu text and is not given as a code.
  EXPECT_EQ(Codes(module), expected);
  // The codes count among the raw groups; the string after import is no text.
  EXPECT_EQ(module.counts.rawGroupBytes, 2u + 2u + 2u + 3u + 2u + 2u + 2u + 2u + 2u + 1u);
}

TEST(CcsModule, CountsLinesOfCommentsExpressionsAndWindowsLineEnds) {
  const CcsModule module = Read(
      "/* one\r\ntwo */ \"A\"\r\n"
      "// \"not a string\r\n"
      "\"B{long\nexpression}C\" \"D\"\r\n"
      "\"E\rF\"");
  const std::vector<CcsTextRun> expected = {{"A", "A", 2}, {"B", "B", 4}, {"C", "C", 5},
                                            {"D", "D", 5}, {"E", "E", 6}, {"F", "F", 6}};
  EXPECT_EQ(Runs(module), expected);
  EXPECT_EQ(module.counts.otherCharacterBytes, 1u);  // a carriage return without a line feed
}

TEST(CcsModule, KeepsAByteOrderMarkAsWritten) {
  const std::string_view bytes = "\xEF\xBB\xBF\"Hi\"";
  const CcsModule module = Read(bytes);
  const std::vector<compressor::CcsPart> parts = compressor::CcsModuleParts(module);
  ASSERT_EQ(parts.size(), 3u);
  // The mark and the opening quote share one verbatim part, as two such parts never stand in a
  // row; the closing quote is the third part.
  EXPECT_EQ(std::get<compressor::CcsVerbatim>(parts[0]).written, "\xEF\xBB\xBF\"");
  EXPECT_EQ(std::get<CcsTextRun>(parts[1]).written, "Hi");
  EXPECT_EQ(compressor::CcsModuleBytes(module), bytes);
}

TEST(CcsModule, RefusesWhatIsNotClosedAtItsLine) {
  struct Case {
    std::string_view module;
    CcsFault fault;
  };
  // A backslash does not carry a string over a line end, and neither does an open group. In the
  // last two cases the quote is swallowed by the open expression, so the fault is the expression's
  // and not the string's. Strings and comments that are passed over, as after import, in a ROM
  // value or behind a command, have to be closed too.
  const Case cases[] = {
      {"\"ok\"\n\"open\nx\"", {CcsFaultKind::kUnterminatedString, 2}},
      {"\n\n\"open", {CcsFaultKind::kUnterminatedString, 3}},
      {"\"open\r\n\"", {CcsFaultKind::kUnterminatedString, 1}},
      {"\"ends in an escape\\\n\"", {CcsFaultKind::kUnterminatedString, 1}},
      {"\n\"[1C 02\n]\"", {CcsFaultKind::kUnterminatedString, 2}},
      {"import \"a\n", {CcsFaultKind::kUnterminatedString, 1}},
      {"ROM[1] = \"a\n", {CcsFaultKind::kUnterminatedString, 1}},
      {"\"a\" /* one\n two", {CcsFaultKind::kUnterminatedComment, 1}},
      {"command x \"a\"\n\n/*", {CcsFaultKind::kUnterminatedComment, 3}},
      {"\n\"{name(1)\"", {CcsFaultKind::kUnterminatedExpression, 2}},
      {"\"[1C {x\"", {CcsFaultKind::kUnterminatedExpression, 1}},
  };
  for (const Case& c : cases) {
    const auto read = ParseCcsModule(std::string(c.module));
    const auto* fault = std::get_if<CcsFault>(&read);
    // Has to stop the test, since the next line dereferences the pointer.
    ASSERT_NE(fault, nullptr) << c.module;
    EXPECT_EQ(*fault, c.fault) << c.module;
  }
}

// Nothing to hand over means no parts at all, not one empty part, yet the module still counts as
// one.
TEST(CcsModule, ReadsAnEmptyModule) {
  const CcsModule module = Read("");
  EXPECT_TRUE(compressor::CcsModuleParts(module).empty());
  EXPECT_EQ(module.counts.modules, 1u);
}

TEST(CcsCounts, AddUp) {
  CcsCounts one = Read(testsupport::kCcsShop).counts;
  const CcsCounts other = Read(testsupport::kCcsInn).counts;
  one += other;
  EXPECT_EQ(one.modules, 2u);
  EXPECT_EQ(one.textBytes, 67u + 284u);
  // The first term is the shop's whole sum. The others are the inn's raw groups, pauses, escapes,
  // other characters, menu text and strings that are no text, 160 bytes together with it.
  EXPECT_EQ(one.CodeBytes(), 22u + 11u + 4u + 3u + 4u + 49u + 67u);
}

}  // namespace
