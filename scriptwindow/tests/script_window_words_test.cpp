// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptwindow/script_window_words.h"

#include <gtest/gtest.h>

#include <string>
#include <system_error>

namespace scriptwindow {
namespace {

// Compares the texts shown to the user, word for word, with results filled in by hand, so no
// dialog, image or script is needed. The cases centre on counts of none, one and several, where
// the grammar changes or a part of the sentence drops out. Messages break their lines with "\r",
// while the summary of a fit uses "\n".
TEST(ScriptWindowWords, UsageFiguresCountInTheSingularWhereThereIsOne) {
  // The five figures are, in order, lines, characters, bytes, entries never used and lines
  // refused. Only 1 takes the singular, so 0 gives "0 lines". The part about refused lines is left
  // out at 0, as in the first case, and is there from 1 up.
  const struct {
    scriptjobs::EntryUsageFigures figures;
    compressor::EncoderKind encoding;
    const char* words;
  } cases[] = {
      {{1, 1, 1, 1, 0},
       compressor::EncoderKind::kShortest,
       "1 line, 1 character, 1 byte with the image's dictionary (fewest bytes), 1 entry never "
       "used"},
      {{2, 30, 20, 700, 1},
       compressor::EncoderKind::kGreedy,
       "2 lines, 30 characters, 20 bytes with the image's dictionary (greedy), 700 entries never "
       "used, 1 line refused (below)"},
      {{0, 0, 0, 767, 3},
       compressor::EncoderKind::kShortest,
       "0 lines, 0 characters, 0 bytes with the image's dictionary (fewest bytes), 767 entries "
       "never used, 3 lines refused (below)"},
  };
  for (const auto& c : cases) {
    scriptjobs::ScriptUsage usage;
    usage.figures = c.figures;
    EXPECT_EQ(UsageFiguresWords(usage, c.encoding), c.words);
  }
}

TEST(ScriptWindowWords, ApplyAndSaveSayTheirCounts) {
  // Only "entry" or "entries" follows the count; the warning after the blank line is the same for
  // both.
  EXPECT_EQ(ApplyQuestion(1, "game.smc"),
            "Write the 1 entry of the proposal into \"game.smc\"?\r\rEvery text compressed with "
            "the old dictionary must be compressed again.");
  EXPECT_EQ(ApplyQuestion(12, "game.smc"),
            "Write the 12 entries of the proposal into \"game.smc\"?\r\rEvery text compressed "
            "with the old dictionary must be compressed again.");

  ProposalApplied one;
  // The count is taken from the number of writes, so one default element is enough and its
  // contents do not matter.
  one.writes.resize(1);
  one.copy = "game.smc.bak";
  EXPECT_EQ(AppliedWords(one, "game.smc"),
            "1 entry written into \"game.smc\".\rThe image was first copied to \"game.smc.bak\".");
  // With no writes the text is a sentence of its own rather than "0 entries written", and no copy
  // is mentioned.
  ProposalApplied none;
  EXPECT_EQ(AppliedWords(none, "game.smc"),
            "The image already holds the proposal; nothing was written.");

  // Both names are quoted, the new file first. A refused count of 0 drops the last part of the
  // sentence.
  EXPECT_EQ(SavedScriptWords("out.txt", "in.txt", compressor::EncoderKind::kShortest, 0),
            "\"out.txt\": \"in.txt\" compressed (fewest bytes).");
  EXPECT_EQ(SavedScriptWords("out.txt", "in.txt", compressor::EncoderKind::kGreedy, 1),
            "\"out.txt\": \"in.txt\" compressed (greedy), 1 line refused and written empty.");
  EXPECT_EQ(SavedScriptWords("out.txt", "in.txt", compressor::EncoderKind::kGreedy, 2),
            "\"out.txt\": \"in.txt\" compressed (greedy), 2 lines refused and written empty.");
}

TEST(ScriptWindowWords, ModulesAreCountedAndSavedInTheirOwnWords) {
  // The words draw on two sources: the modules and code bytes come from these counts, the encoded
  // bytes, unused entries and refusals from the usage figures.
  compressor::CcsCounts counts;
  counts.modules = 1;
  counts.textStrings = 3;
  counts.textBytes = 40;
  scriptjobs::ScriptUsage usage;
  usage.figures = {3, 40, 31, 700, 1};
  EXPECT_EQ(ModuleUsageFiguresWords(usage, counts, compressor::EncoderKind::kShortest),
            "1 module, 3 text strings, 40 characters, 31 bytes of text with the image's "
            "dictionary (fewest bytes), " +
                std::to_string(counts.CodeBytes()) +
                " code bytes, 700 entries never used, 1 run of text refused (below)");

  // With one file the verb and the pronoun change as well: "has" and "it" against "have" and
  // "them".
  EXPECT_EQ(ReplaceModulesQuestion({"out/a.ccs"}, "out"),
            "1 file in \"out\" has the name of a compressed module: \"out/a.ccs\".\r\rReplace "
            "it?");
  // At most five names are listed: of the seven files here, 7 - 5 = 2 are left for "and 2 more".
  EXPECT_EQ(ReplaceModulesQuestion({"o/1", "o/2", "o/3", "o/4", "o/5", "o/6", "o/7"}, "o"),
            "7 files in \"o\" have the name of a compressed module: \"o/1\", \"o/2\", "
            "\"o/3\", \"o/4\", \"o/5\" and 2 more.\r\rReplace them?");
  // Number and wording of an error differ between systems, so the expected text takes both from
  // the same error code.
  EXPECT_EQ(SaveFolderRefusedWords({scriptjobs::SaveFolderRefused::Kind::kUnlisted, "out",
                                    std::make_error_code(std::errc::permission_denied)},
                                   "out"),
            "The folder \"out\" could not be listed (error " +
                std::to_string(std::make_error_code(std::errc::permission_denied).value()) + ": " +
                std::make_error_code(std::errc::permission_denied).message() +
                "). Nothing was saved.");
  EXPECT_EQ(ModuleTargetsRefusedWords(scriptjobs::ModulesOwnFolder{"ccscript"}),
            "\"ccscript\" is where the modules are, or lies within it: choose another folder "
            "for the compressed modules. Nothing was saved.");
  EXPECT_EQ(ModuleSaveWords(scriptjobs::ModulesSaved{2}, "out", compressor::EncoderKind::kGreedy),
            "2 modules compressed (greedy) and saved in \"out\".");
  // The compiler's own lines come first and the closing sentence follows; the folder and the
  // encoding passed in are not mentioned, as nothing was saved.
  EXPECT_EQ(ModuleSaveWords(scriptjobs::CcsModulesRefused{{"a.ccs:3: no"}}, "out",
                            compressor::EncoderKind::kGreedy),
            "a.ccs:3: no\rNothing was saved.");
  EXPECT_EQ(ModulesUnopenedWords(scriptjobs::NoCcsModuleFound{}, {"empty"}),
            "No CCScript module (.ccs file) was found in \"empty\".\rNo module was opened.");
}

TEST(ScriptWindowWords, SummaryEndsWithTheKeptEntries) {
  FinishedFit fit;
  // The sentences are joined with "\n" and none follows the last one. With nothing kept, no line
  // about it is added.
  fit.summary = {"First.", "Second."};
  EXPECT_EQ(FitSummaryText(fit), "First.\nSecond.");
  // An entry's index is shown as two hex bytes: the low byte second, and 0x15 plus the index
  // divided by 0x100 first. So 1 is [15 01], and 0x101 is [16 01].
  fit.kept = {1, 0x100 + 1};
  EXPECT_EQ(FitSummaryText(fit), "First.\nSecond.\nKept as they are: [15 01] [16 01].");
}

}  // namespace
}  // namespace scriptwindow
