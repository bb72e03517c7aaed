// SPDX-License-Identifier: GPL-3.0-or-later
#include "tableeditor/save_refusal.h"

#include <gtest/gtest.h>

namespace tableeditor {
namespace {

// The window shows each sentence on a line of its own, the command line all on
// one; the sentences hold no line break of their own.
std::string OnLines(const std::vector<std::string>& sentences) {
  std::string text;
  for (const std::string& sentence : sentences) {
    // EXPECT and not ASSERT, as a fatal assertion returns from its function without a value and
    // does not compile in one that returns a string.
    EXPECT_EQ(sentence.find_first_of("\r\n"), std::string::npos) << sentence;
    // The break goes in front of every sentence but the first, so two sentences get one break
    // between them and none at the end.
    text += (text.empty() ? "" : "\r") + sentence;
  }
  return text;
}

// An entry's code is its section, 15 plus the index divided by 256, and the rest in hex: 400 is
// 256 + 144, so [16 90], and 10 is [15 A]. The numbers in each refusal have to reach the text,
// with the noun fitting the count: 0 bytes, 1 byte, 3 bytes.
TEST(RefusalSentences, TellWhyNothingWasWritten) {
  const struct {
    SaveRefusal refusal;
    const char* message;
  } cases[] = {
      {NoRowSelected{}, "Select an entry in the list before saving."},
      {NoImageOpen{}, "No ROM image is open. Open one before saving.\rNothing was written."},
      {gametext::UnencodableCharacter{U'&', 3},
       "Character \"&\" at position 3 has no game code.\rNothing was written."},
      {gametext::UnencodableCharacter{U'\t', 1},
       "Tab at position 1 has no game code.\rNothing was written."},
      {FileEndsBeforeEntry{256},
       "The ROM image ends before entry [16 0] begins.\rNothing was written."},
      {FileEndsInsideEntry{767},
       "The ROM image ends inside entry [17 FF], before its end marker.\rNothing was written."},
      {EntryShorterThanText{10, 3, 5},
       "In the ROM image, entry [15 A] holds 3 bytes, fewer than the 5 bytes to be written. The "
       "list does not show this image as it is now; open it again.\rNothing was written."},
      {EntryShorterThanText{10, 0, 1},
       "In the ROM image, entry [15 A] holds 0 bytes, fewer than the 1 byte to be written. The "
       "list does not show this image as it is now; open it again.\rNothing was written."},
      {EntryHoldsUnreadableByte{400, 0x8B, 3},
       "In the ROM image, entry [16 90] holds the byte 8B at position 3, which stands for no "
       "character this editor can show; saving over it would garble the entry.\rNothing was "
       "written."},
      {EntryHasNoRoom{2},
       "In the ROM image, entry [15 2] holds no character, so there is no room for any "
       "text.\rNothing was written."},
      {ImageReplaced{},
       "The ROM image is no longer the file that was opened: it was renamed, replaced or "
       "deleted. Open it again.\rNothing was written."},
      {TextLongerThanEntry{1, 12, 8},
       "The text is 12 characters long, but entry [15 1] holds at most 8.\rNothing was "
       "written."},
      {TestByteNotZero{0xF7},
       "The test byte of the ROM image, used to check for the compression table, is F7; it "
       "should be 0.\rThe list does not show this image's dictionary: make sure it is an "
       "EarthBound ROM (SMC or headerless) and not corrupted.\rNothing was written."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(OnLines(RefusalSentences(c.refusal)), c.message);
  }
}

// The forms differ in rests below 16: entry 513 is [17 1] as a list label and [17 01] in notation,
// while 767 is [17 FF] in both.
TEST(RefusalSentences, WriteTheEntryInTheFormAskedFor) {
  const struct {
    SaveRefusal refusal;
    const char* label;
    const char* notation;
  } cases[] = {
      {FileEndsBeforeEntry{256}, "entry [16 0] ", "entry [16 00] "},
      {FileEndsInsideEntry{767}, "entry [17 FF],", "entry [17 FF],"},
      {EntryShorterThanText{10, 3, 5}, "entry [15 A] ", "entry [15 0A] "},
      {EntryHoldsUnreadableByte{513, 0x8B, 3}, "entry [17 1] ", "entry [17 01] "},
      {EntryHasNoRoom{2}, "entry [15 2] ", "entry [15 02] "},
      {TextLongerThanEntry{3, 12, 8}, "entry [15 3] ", "entry [15 03] "},
  };
  for (const auto& c : cases) {
    const std::string label = OnLines(RefusalSentences(c.refusal, EntryCodeForm::kListLabel));
    const std::string notation = OnLines(RefusalSentences(c.refusal, EntryCodeForm::kNotation));
    EXPECT_NE(label.find(c.label), std::string::npos) << label;
    EXPECT_NE(notation.find(c.notation), std::string::npos) << notation;
    // Leaving the form out has to give the list label's text, which the window relies on: it calls
    // RefusalSentences with the refusal alone.
    EXPECT_EQ(label, OnLines(RefusalSentences(c.refusal))) << "the window's form is the list's";
  }
}

// Saving many entries at once says "Nothing was written." once, after all
// the reasons.
TEST(RefusalReason, IsTheSentencesWithoutTheClosingOne) {
  // NoRowSelected is kept out of this list, as its text has no closing sentence to take off; the
  // line after the loops checks that its reason and its sentences are the same.
  const SaveRefusal refusals[] = {
      NoImageOpen{},
      ImageReplaced{},
      gametext::UnencodableCharacter{U'&', 3},
      FileEndsBeforeEntry{1},
      FileEndsInsideEntry{2},
      EntryShorterThanText{10, 3, 5},
      EntryHasNoRoom{2},
      TextLongerThanEntry{1, 12, 8},
      EntryHoldsUnreadableByte{400, 0x8B, 3},
  };
  for (const SaveRefusal& refusal : refusals) {
    for (const auto form : {EntryCodeForm::kListLabel, EntryCodeForm::kNotation}) {
      // A copy the closing sentence can be added to. Comparing the vectors, and not the joined
      // text, also holds the split into sentences fixed. An empty reason would leave the closing
      // sentence to stand alone, hence the stop.
      std::vector<std::string> reason = RefusalReason(refusal, form);
      ASSERT_FALSE(reason.empty());
      reason.push_back("Nothing was written.");
      EXPECT_EQ(reason, RefusalSentences(refusal, form));
    }
  }
  EXPECT_EQ(RefusalReason(NoRowSelected{}), RefusalSentences(NoRowSelected{}));
}

// Not a refusal: the entries were written, into the file that was opened.
TEST(ReplacedWhileWritingSentences, SayWhereTheEntriesWentAndThatNothingElseWasWritten) {
  // The break belongs to the text here because OnLines puts one between the first sentence and the
  // second.
  const std::string opened =
      "The ROM image is no longer the file that was opened: it was renamed, replaced or deleted "
      "while it was written.\r";
  const std::string into =
      " written into the file that was opened, which its name no longer names, and into nothing "
      "else.";
  // A single entry is named by its code, in the list's form unless another is asked for; several
  // are counted instead, so for 1, 2 and 767 the text says "The 3 entries were" and the form asked
  // for leaves no trace.
  EXPECT_EQ(OnLines(ReplacedWhileWritingSentences({{256}})), opened + "Entry [16 0] was" + into);
  EXPECT_EQ(OnLines(ReplacedWhileWritingSentences({{256}}, EntryCodeForm::kNotation)),
            opened + "Entry [16 00] was" + into);
  EXPECT_EQ(OnLines(ReplacedWhileWritingSentences({{1, 2, 767}}, EntryCodeForm::kNotation)),
            opened + "The 3 entries were" + into);
}

}  // namespace
}  // namespace tableeditor
