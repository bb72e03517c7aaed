// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/script/script_line_encoder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "compressor/dictionary/dictionary.h"
#include "compressor/encoding/compress_shortest.h"
#include "compressor/encoding/compress_text.h"
#include "compressor/encoding/make_encoder.h"

namespace {

using compressor::Dictionary;
using compressor::EncoderKind;
using compressor::LineOutcome;
using compressor::LineSize;

// Holds what one line gave: the codes handed on while it was read, and the outcome from Finish.
// The tests feed a line in two pieces, cut at each possible place, and expect the same result
// wherever the cut falls. Expected codes come from compressing the text between the groups
// separately, which shows that groups split the text. The later tests reuse one encoder for
// several lines and listen to the entries and groups it reports.
struct Encoded {
  std::string codes;
  LineOutcome outcome;
};

// Without a cut, or with one past the end, the whole line goes into the first Feed and the second
// gets an empty piece.
Encoded EncodeInPieces(std::string_view line, EncoderKind kind, bool readGroups,
                       std::size_t cut = std::string_view::npos) {
  const Dictionary& dictionary = Dictionary::BuiltIn();
  const auto encoder = compressor::MakeEncoder(kind, dictionary.Index());
  Encoded encoded{"", LineSize{0, 0, 0}};
  compressor::ScriptLineEncoder lines(
      dictionary, *encoder, readGroups,
      {[&](std::string_view codes) { encoded.codes += codes; }, {}, {}, {}, {}});
  const std::size_t at = cut < line.size() ? cut : line.size();
  lines.Feed(line.substr(0, at));
  lines.Feed(line.substr(at));
  encoded.outcome = lines.Finish();
  return encoded;
}

// Compresses a text without groups in one go, as the yardstick for the line encoder; std::get
// throws if the text cannot be encoded.
std::string CodesOf(std::string_view text, EncoderKind kind) {
  const auto outcome = kind == EncoderKind::kGreedy
                           ? compressor::CompressText(text, Dictionary::BuiltIn().Index())
                           : compressor::CompressShortest(text, Dictionary::BuiltIn().Index());
  return std::get<compressor::Compression>(outcome).codeText;
}

TEST(ScriptLineEncoder, GroupsCutTheTextAndPassThroughAsWritten) {
  const std::string line = "@Hello, Ness.[03][1c 02 01] Come in.";
  for (const EncoderKind kind : {EncoderKind::kGreedy, EncoderKind::kShortest}) {
    // The group goes in as [1c 02 01] and comes out with capital digits.
    const std::string expected =
        CodesOf("@Hello, Ness.", kind) + "[03][1C 02 01]" + CodesOf(" Come in.", kind);
    // The bound is inclusive, so an empty first piece and an empty second piece are both tried,
    // along with cuts inside a group.
    for (std::size_t cut = 0; cut <= line.size(); ++cut) {
      const Encoded encoded = EncodeInPieces(line, kind, true, cut);
      EXPECT_EQ(encoded.codes, expected) << cut;
      const auto* size = std::get_if<LineSize>(&encoded.outcome);
      ASSERT_NE(size, nullptr);
      // 13 + 9 characters of text and 4 bytes of groups.
      EXPECT_EQ(size->characterCount, 26u);
      EXPECT_EQ(size->groupByteCount, 4u);
    }
  }
}

TEST(ScriptLineEncoder, NoPhraseSpansAGroup) {
  // " in the " is one entry; a group in its middle must split it.
  const Encoded split = EncodeInPieces(" in[03] the ", EncoderKind::kGreedy, true);
  EXPECT_EQ(split.codes,
            CodesOf(" in", EncoderKind::kGreedy) + "[03]" + CodesOf(" the ", EncoderKind::kGreedy));
  // The unsplit text does become entry 1, which shows that the group above is what prevented it.
  EXPECT_EQ(EncodeInPieces(" in the ", EncoderKind::kGreedy, true).codes, "[15 01]");
}

TEST(ScriptLineEncoder, FaultsArePlacedInTheWholeLine) {
  struct Case {
    std::string line;
    bool readGroups;
    LineOutcome outcome;
  };
  // Positions start at 1 and count the groups as written: in "ab[03]c&d" the "&" follows seven
  // characters and is at 8. The fault that stands first wins, so the "&" at 2 is reported and not
  // the bad group behind it. An unclosed group is placed at its bracket, and with groups not read
  // the bracket itself is the character without a code.
  const Case cases[] = {
      {"ab[03]c&d", true, gametext::UnencodableCharacter{U'&', 8}},
      {"a&b[1C 0]", true, gametext::UnencodableCharacter{U'&', 2}},
      // A character cut by a group is no character: its bytes on the far
      // side do not complete it.
      {"ab\xEA[15 0C]\x89\x89", true, gametext::UnencodableCharacter{U'\uFFFD', 3}},
      {"ab[1C 02]c[zz]&", true,
       compressor::CodeGroupFault{compressor::CodeGroupFaultKind::kNotAGroup, 11}},
      {"ab[1C 02", true, compressor::CodeGroupFault{compressor::CodeGroupFaultKind::kUnclosed, 3}},
      {"ab[03]", false, gametext::UnencodableCharacter{U'[', 3}},
  };
  for (const Case& c : cases) {
    // The cuts also fall between the bytes of the broken character, which must not move the
    // position.
    for (std::size_t cut = 0; cut <= c.line.size(); ++cut) {
      EXPECT_EQ(EncodeInPieces(c.line, EncoderKind::kShortest, c.readGroups, cut).outcome,
                c.outcome)
          << c.line << " cut at " << cut;
    }
  }
}

TEST(ScriptLineEncoder, LinesAfterARefusedOneStartAfresh) {
  const Dictionary& dictionary = Dictionary::BuiltIn();
  const auto encoder = compressor::MakeEncoder(EncoderKind::kGreedy, dictionary.Index());
  std::string codes;
  compressor::ScriptLineEncoder lines(
      dictionary, *encoder, true,
      {[&](std::string_view piece) { codes += piece; }, {}, {}, {}, {}});
  lines.Feed("x[zz] y");
  // The refusal is known before the line ends; Finish then returns the fault and makes way for the
  // next line.
  EXPECT_TRUE(lines.Refused());
  EXPECT_TRUE(std::holds_alternative<compressor::CodeGroupFault>(lines.Finish()));
  // Drops whatever was handed on for the refused line, so that the comparison below sees the
  // second line alone.
  codes.clear();
  lines.Feed("[03]Hi");
  // One byte for the group and two for "Hi", in which no entry matches.
  EXPECT_EQ(lines.Finish(), (LineOutcome{LineSize{3, 3, 1}}));
  EXPECT_EQ(codes, "[03]" + CodesOf("Hi", EncoderKind::kGreedy));
}

// Whoever counts the entries used takes the entries the encoder chose apart
// from the groups, which the reader has already read.
TEST(ScriptLineEncoder, HandsOnTheEntriesItChoseApartFromTheGroups) {
  const Dictionary& dictionary = Dictionary::BuiltIn();
  const auto encoder = compressor::MakeEncoder(EncoderKind::kGreedy, dictionary.Index());
  std::vector<std::uint16_t> chosen;
  std::vector<compressor::CodeGroup> groups;
  compressor::ScriptLineEncoder lines(
      dictionary, *encoder, true,
      {{},
       {},
       {},
       [&](std::span<const std::uint16_t> entries) {
         chosen.insert(chosen.end(), entries.begin(), entries.end());
       },
       [&](const compressor::CodeGroup& group) { groups.push_back(group); }});
  lines.Feed(" in the [15 0c][03] in the ");
  // Two codes of 2 bytes and 3 bytes of groups make 7; 8 + 8 characters of text and the same 3
  // bytes make 19.
  EXPECT_EQ(lines.Finish(), (LineOutcome{LineSize{7, 19, 3}}));
  // Entry 12 is missing here because the line named it itself; it arrives with its group below,
  // while [03] carries no entry.
  EXPECT_EQ(chosen, (std::vector<std::uint16_t>{1, 1}));
  EXPECT_EQ(groups, (std::vector<compressor::CodeGroup>{{2, 12}, {1, std::nullopt}}));
}

}  // namespace
