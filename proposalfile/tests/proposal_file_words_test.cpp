// SPDX-License-Identifier: GPL-3.0-or-later
#include "proposalfile/proposal_file_words.h"

#include <gtest/gtest.h>

namespace proposalfile {
namespace {

using housewords::JsonStringFault;

// Compares whole messages, so a changed word in this module or in the words it takes from
// tableeditor fails here. Unreadable lines and refused edits go in as two lists whose line numbers
// interleave, and the expected messages stand in one list by line. The test therefore covers both
// the wording and the merging.
TEST(RefusedLineMessages, SayEachRefusalInSetsWordsBehindFileAndLine) {
  using namespace tableeditor;
  const std::vector<UnreadableLine> unreadable = {
      {2, LineWithoutTab{}},
      {4, NotADictionaryCode{"[15 00]"}},
      {20, TextNotAJsonString{{JsonStringFault::kNoOpeningQuote, 0, ""}, 9}},
      {21, TextNotAJsonString{{JsonStringFault::kNoClosingQuote, 4, ""}, 13}},
      {22, TextNotAJsonString{{JsonStringFault::kTextAfterClosingQuote, 3, ""}, 12}},
      {23, TextNotAJsonString{{JsonStringFault::kControlCharacter, 2, ""}, 11}},
      {24, TextNotAJsonString{{JsonStringFault::kUnknownEscape, 2, "\\q"}, 11}},
      {25, TextNotAJsonString{{JsonStringFault::kShortUnicodeEscape, 2, "\\u12"}, 11}},
      {26, TextNotAJsonString{{JsonStringFault::kLoneSurrogate, 2, "\\uD800"}, 11}},
  };
  const std::vector<RefusedEdit> refused = {
      {3, SaveRefusal{gametext::UnencodableCharacter{U'*', 2}}},
      {5, SaveRefusal{TextLongerThanEntry{1, 6, 5}}},
      {6, SaveRefusal{EntryHoldsUnreadableByte{257, 0x8B, 2}}},
      {7, SaveRefusal{EntryHasNoRoom{300}}},
      {8, SaveRefusal{FileEndsBeforeEntry{700}}},
      {9, SaveRefusal{FileEndsInsideEntry{699}}},
      {10, SaveRefusal{EntryShorterThanText{10, 3, 5}}},
      {11, EntryGivenTwice{1, 5}},
  };
  const std::vector<std::string> expected = {
      "d.txt:2: the line holds no tab; each line is a code, a tab and the text as a JSON string, "
      "as list prints them.",
      "d.txt:3: Character \"*\" at position 2 has no game code.",
      "d.txt:4: \"[15 00]\" is not a dictionary code from [15 01] to [17 FF].",
      "d.txt:5: the text is 6 characters long, but entry [15 01] holds at most 5.",
      "d.txt:6: In the ROM image, entry [16 01] holds the byte 8B at position 2, which stands for "
      "no character this editor can show; saving over it would garble the entry.",
      "d.txt:7: In the ROM image, entry [16 2C] holds no character, so there is no room for any "
      "text.",
      "d.txt:8: The ROM image ends before entry [17 BC] begins.",
      "d.txt:9: The ROM image ends inside entry [17 BB], before its end marker.",
      "d.txt:10: In the ROM image, entry [15 0A] holds 3 bytes, fewer than the 5 bytes to be "
      "written. The list does not show this image as it is now; open it again.",
      "d.txt:11: entry [15 01] is given on line 5 too; each entry may be given once.",
      "d.txt:20: the text is not a JSON string: it does not begin with a double quote at column 9.",
      "d.txt:21: the text is not a JSON string: it has no closing double quote.",
      "d.txt:22: the text is not a JSON string: more follows its closing double quote at column "
      "12.",
      "d.txt:23: the text is not a JSON string: a control character stands unescaped at column 11.",
      "d.txt:24: the text is not a JSON string: \\q at column 11 is no JSON escape.",
      "d.txt:25: the text is not a JSON string: \\u12 at column 11 has fewer than four "
      "hexadecimal digits.",
      "d.txt:26: the text is not a JSON string: \\uD800 at column 11 is half of a surrogate pair "
      "without its other half.",
  };
  // The vectors are compared in order, so a right message in the wrong place fails too.
  EXPECT_EQ(RefusedLineMessages("d.txt", unreadable, refused), expected);
}

}  // namespace
}  // namespace proposalfile
