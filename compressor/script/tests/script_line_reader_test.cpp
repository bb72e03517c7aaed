// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/script/code_groups.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace {

using compressor::CodeGroupFault;
using compressor::CodeGroupFaultKind;
using compressor::SplitCodeGroups;
using compressor::SplitLine;

TEST(CodeGroups, CutTheLineAtEveryGroupOfEitherCase) {
  const auto split = SplitCodeGroups("@Hello.[03][1c 02 01] Come[15 0C]");
  ASSERT_TRUE(std::holds_alternative<SplitLine>(split));
  const SplitLine& line = std::get<SplitLine>(split);
  EXPECT_EQ(line.texts, (std::vector<std::string_view>{"@Hello.", "", " Come", ""}));
  EXPECT_EQ(line.groups,
            (std::vector<std::vector<std::uint8_t>>{{0x03}, {0x1C, 0x02, 0x01}, {0x15, 0x0C}}));
  EXPECT_EQ(compressor::CodeGroupText(line.groups[1]), "[1C 02 01]");

  const auto plain = SplitCodeGroups("no groups here");
  ASSERT_TRUE(std::holds_alternative<SplitLine>(plain));
  EXPECT_EQ(std::get<SplitLine>(plain).texts, (std::vector<std::string_view>{"no groups here"}));
  EXPECT_TRUE(std::get<SplitLine>(plain).groups.empty());
}

TEST(CodeGroups, RefuseWhatIsNotAGroupAtItsBracket) {
  struct Case {
    std::string line;
    CodeGroupFault fault;
  };
  const Case cases[] = {
      {"ab[]", {CodeGroupFaultKind::kNotAGroup, 3}},
      {"ab[3]", {CodeGroupFaultKind::kNotAGroup, 3}},
      {"[1C  02]", {CodeGroupFaultKind::kNotAGroup, 1}},
      {"[1C 02 ]", {CodeGroupFaultKind::kNotAGroup, 1}},
      {"[ 1C]", {CodeGroupFaultKind::kNotAGroup, 1}},
      {"[1G]", {CodeGroupFaultKind::kNotAGroup, 1}},
      {"[123]", {CodeGroupFaultKind::kNotAGroup, 1}},
      {"[03][name]", {CodeGroupFaultKind::kNotAGroup, 5}},
      {"x[1C 02", {CodeGroupFaultKind::kUnclosed, 2}},
      {"x[", {CodeGroupFaultKind::kUnclosed, 2}},
      // Positions count characters, not bytes.
      {"\xC3\xA9\xC3\xA9[zz]", {CodeGroupFaultKind::kNotAGroup, 3}},
      // Long enough to be counted eight bytes at a time, with a three-byte
      // character across two of those words.
      {"\xC3\xA9\xC3\xA9\xC3\xA9 o\xE2\x80\x9Ck\xE2\x80\x9D \xC3\xA9\xC3\xA9[zz]",
       {CodeGroupFaultKind::kNotAGroup, 12}},
  };
  for (const Case& c : cases) {
    const auto split = SplitCodeGroups(c.line);
    ASSERT_TRUE(std::holds_alternative<CodeGroupFault>(split)) << c.line;
    EXPECT_EQ(std::get<CodeGroupFault>(split), c.fault) << c.line;
  }
}

// A listener that writes down what it meets: text as it is, a group as
// "<bytes,>" whether it came whole or byte by byte.
compressor::CodeGroupListener Recorder(std::string& record, bool takesWholeGroups,
                                       int& wholeGroups) {
  compressor::CodeGroupListener listener{
      [&record](std::string_view text) { record += text; },
      [&record] { record += "<"; },
      [&record](std::uint8_t byte) { record += std::to_string(byte) + ","; },
      [&record] { record += ">"; },
      {}};
  if (takesWholeGroups) {
    listener.wholeGroup = [&record, &wholeGroups](std::string_view written) {
      ++wholeGroups;
      record += "<";
      for (std::size_t at = 1; at + 1 < written.size(); at += 3) {
        record += std::to_string(std::stoi(std::string(written.substr(at, 2)), nullptr, 16)) + ",";
      }
      record += ">";
    };
  }
  return listener;
}

TEST(CodeGroups, ReadTheSameWhereverThePiecesAreCut) {
  const std::string line = "Hi[03] you[1c 02 01][15 0C]!";
  for (const bool takesWholeGroups : {false, true}) {
    std::string whole;
    int wholeGroups = 0;
    compressor::CodeGroupReader reader(Recorder(whole, takesWholeGroups, wholeGroups));
    reader.Feed(line);
    ASSERT_FALSE(reader.Finish());
    EXPECT_EQ(whole, "Hi<3,> you<28,2,1,><21,12,>!");
    EXPECT_EQ(wholeGroups, takesWholeGroups ? 3 : 0);
    for (std::size_t cut = 0; cut <= line.size(); ++cut) {
      std::string pieces;
      compressor::CodeGroupReader cutReader(Recorder(pieces, takesWholeGroups, wholeGroups));
      cutReader.Feed(std::string_view(line).substr(0, cut));
      cutReader.Feed(std::string_view(line).substr(cut));
      EXPECT_FALSE(cutReader.Finish());
      EXPECT_EQ(pieces, whole) << cut;
    }
  }
}

// A group that looks whole up to a fault is refused at its bracket, not
// taken whole.
TEST(CodeGroups, TakeOnlyWellFormedGroupsWhole) {
  for (const std::string line : {"a[03 ]b", "a[03  04]b", "a[03x]", "a[0]", "a[03 4]"}) {
    std::string record;
    int wholeGroups = 0;
    compressor::CodeGroupReader reader(Recorder(record, true, wholeGroups));
    reader.Feed(line);
    EXPECT_EQ(reader.Finish(), (CodeGroupFault{CodeGroupFaultKind::kNotAGroup, 2})) << line;
    EXPECT_EQ(wholeGroups, 0) << line;
  }
}

TEST(CodeGroups, MessagesNameTheBracket) {
  EXPECT_EQ(compressor::CodeGroupMessage({CodeGroupFaultKind::kNotAGroup, 14}),
            "Character \"[\" at position 14 opens no code group: a group is two-digit hexadecimal "
            "bytes separated by single blanks, such as [1C 02 01].");
  EXPECT_EQ(compressor::CodeGroupMessage({CodeGroupFaultKind::kUnclosed, 3}),
            "The code group at position 3 does not close before the line ends.");
}

}  // namespace
