// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/encoding/compress_text.h"

#include <gtest/gtest.h>

#include "compressor/dictionary/dictionary.h"
#include "compressor/encoding/compression_figures.h"
#include "gametext/utf8.h"

namespace compressor {
namespace {

// Pins what the greedy encoder gives for known texts: codes, byte and character counts, the
// captions computed from them, and the refusal of characters that have no code. This helper
// unwraps a successful outcome; on a refusal it records a failure and returns an empty
// Compression, so the calling test goes on to its own comparisons. The refusal test calls
// CompressText directly because there the other alternative is the expected one.
Compression Compressed(std::string_view text,
                       const PhraseIndex& index = Dictionary::BuiltIn().Index()) {
  const CompressionOutcome outcome = CompressText(text, index);
  EXPECT_TRUE(std::holds_alternative<Compression>(outcome)) << text;
  return std::holds_alternative<Compression>(outcome) ? std::get<Compression>(outcome)
                                                      : Compression{};
}

// The ratio captions fit a percentage cut to a whole number before it is taken from 100: "the"
// goes from 3 characters to 2 bytes, 66.67 becomes 66, and the caption says 34%. Likewise 2 bytes
// for 16 characters is 12.5, cut to 12, giving 88%.
TEST(CompressText, WorkedExamplesWithTheBuiltInDictionary) {
  const struct {
    std::string input;
    std::string output;
    std::string bytesCaption;
    std::string ratioCaption;
    std::string savedCaption;
  } cases[] = {
      {"Hi", "[78][99]", " 2 bytes", "Ratio:  0%", "Space Saved:  0 bytes"},
      {" in the ", "[15 01]", " 2 bytes", "Ratio:  75%", "Space Saved:  6 bytes"},
      {"x", "[A8]", " 1 bytes", "Ratio:  0%", "Space Saved:  0 bytes"},
      {"er in the ", "[15 E0][17 68][15 68]", " 6 bytes", "Ratio:  40%", "Space Saved:  4 bytes"},
      {"   ...Brick Road", "[15 1A]", " 2 bytes", "Ratio:  88%", "Space Saved:  14 bytes"},
      {"   ...Brick Roads", "[15 1A][A3]", " 3 bytes", "Ratio:  83%", "Space Saved:  14 bytes"},
      {" you", "[15 23]", " 2 bytes", "Ratio:  50%", "Space Saved:  2 bytes"},
      {" you ", "[15 22]", " 2 bytes", "Ratio:  60%", "Space Saved:  3 bytes"},
      {"The", "[84][98][95]", " 3 bytes", "Ratio:  0%", "Space Saved:  0 bytes"},
      {"the", "[16 47]", " 2 bytes", "Ratio:  34%", "Space Saved:  1 bytes"},
      {"/#\\", "[13][5A][5F]", " 3 bytes", "Ratio:  0%", "Space Saved:  0 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    const Compression result = Compressed(c.input);
    EXPECT_EQ(result.codeText, c.output);
    const CompressionFigures figures =
        ComputeFigures(result.byteCount, result.characterCount, c.input.size());
    EXPECT_EQ(CompressedBytesCaption(figures.byteCount), c.bytesCaption);
    EXPECT_EQ(RatioCaption(figures.ratio), c.ratioCaption);
    EXPECT_EQ(SpaceSavedCaption(figures.saved), c.savedCaption);
  }
}

// The input is " something " (11), " in the " (8), " of the " (8) and 23 digits, 50 characters.
// Three phrases at two bytes and 23 digits at one byte make 29 bytes.
TEST(CompressText, FiftyCharactersGiveThreePhrasesAndTwentyThreeDigits) {
  const std::string input = " something  in the  of the 01234567890123456789012";
  ASSERT_EQ(input.size(), 50u);
  const Compression result = Compressed(input);
  const std::string digits = "[60][61][62][63][64][65][66][67][68][69]";
  const std::string tail = digits + digits + "[60][61][62]";
  // A two-byte code is written with 7 characters and a one-byte code with 4, so the expected
  // length is 21 + 92 = 113. It is asserted first because the substr calls below rely on it.
  ASSERT_EQ(result.codeText.size(), 3 * 7 + tail.size());
  EXPECT_EQ(result.codeText.substr(7, 7), "[15 01]");
  EXPECT_EQ(result.codeText.substr(21), tail);
  for (const std::size_t start : {0u, 7u, 14u}) {
    // The blank at offset 3 marks a two-byte code such as [15 01]; a one-byte code such as [60]
    // has its closing bracket there.
    EXPECT_EQ(result.codeText[start + 3], ' ') << result.codeText;
  }
  EXPECT_EQ(result.byteCount, 29u);
  const CompressionFigures figures = ComputeFigures(result.byteCount, 50, 50);
  EXPECT_EQ(RatioCaption(figures.ratio), "Ratio:  43%");
  EXPECT_EQ(SpaceSavedCaption(figures.saved), "Space Saved:  21 bytes");
}

TEST(CompressText, ASentenceGivesItsPinnedCodes) {
  // Pinned once from the built-in dictionary, so that any change to the
  // table or the engine that alters a real sentence's codes shows.
  const std::string input = "@Do you want to go home? I think the dog is in the house.";
  // Nine two-byte codes and seven one-byte codes give the 25 bytes; 57 is the length of the
  // sentence in characters.
  EXPECT_EQ(Compressed(input),
            (Compression{"[15 1E][97][9F][16 FF][6F][15 70][17 18][15 05][94][9F][97][15 15]"
                         "[17 68][15 68][17 84][5E]",
                         25, 57}));
}

TEST(CompressText, NeverUsesAnEntryThatHeldAnUnreadableByte) {
  gametext::CompressionTable table;
  table[7] = "ab";
  // The flag alone rules the entry out although its text equals the input, so "ab" falls back to
  // one code per character.
  table.holdsUnreadableByte[7] = true;
  EXPECT_EQ(Compressed("ab", PhraseIndex::FromCompressionTable(table)).codeText, "[91][92]");
  // An unflagged entry with the same text is usable at once, after the index is built anew from
  // the changed table. Its code follows from 300 = 256 + 44, and 44 is 2C in hexadecimal.
  table[300] = "ab";
  EXPECT_EQ(Compressed("ab", PhraseIndex::FromCompressionTable(table)).codeText, "[16 2C]");
}

// An empty text is a success with zero counts, not a refusal.
TEST(CompressText, AnEmptyTextGivesNothing) {
  EXPECT_EQ(Compressed(""), (Compression{"", 0, 0}));
}

// Positions start at 1 and count characters, not bytes: the four-byte character at the start of a
// text is at 1, and the accented letter after "caf" is at 4. A byte that is not valid UTF-8 is
// reported as the replacement character. Where several characters have no code, the first one is
// named.
TEST(CompressText, RefusesATextWithACharacterThatHasNoCode) {
  const struct {
    std::string input;
    char32_t character;
    std::size_t position;
  } cases[] = {
      {"AB&CD", U'&', 3},
      {"*", U'*', 1},
      {"Hello\r\nthere", U'\r', 6},
      {"Hello\nthere", U'\n', 6},
      {"a\tb", U'\t', 2},
      {"[15 01]", U'[', 1},
      {"ok~", U'~', 3},
      {"caf\xC3\xA9", U'\u00E9', 4},
      {"\xF0\x9F\x98\x80!", U'\U0001F600', 1},
      {"ab\xFF", gametext::kReplacementCharacter, 3},
      // The scan looks at eight bytes at a time: the first refused character
      // is found on either side of those steps, and after a step that passes.
      {"Seven c&", U'&', 8},
      {"Eight ch&", U'&', 9},
      {"Sixteen characte&rs", U'&', 17},
      {"Sixteen characters and& more&", U'&', 23},
  };
  for (const auto& c : cases) {
    const CompressionOutcome outcome = CompressText(c.input, Dictionary::BuiltIn().Index());
    // Stops the test here on a wrong outcome, since std::get below would throw.
    ASSERT_TRUE(std::holds_alternative<gametext::UnencodableCharacter>(outcome)) << c.input;
    EXPECT_EQ(std::get<gametext::UnencodableCharacter>(outcome),
              (gametext::UnencodableCharacter{c.character, c.position}))
        << c.input;
  }
}

}  // namespace
}  // namespace compressor
