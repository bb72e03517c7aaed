// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptjobs/script_source.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "compressor/dictionary/dictionary.h"
#include "gametext/tests/support/temporary_folder.h"

namespace scriptjobs {
namespace {

namespace fs = std::filesystem;
using compressor::EncoderKind;
using testsupport::TemporaryFolder;
using testsupport::WriteTextFile;

// Checks that a ScriptSource gives the same jobs whether its text is held in memory or read from
// files. ScriptForms and ModuleForms each write two files and build a pair from them;
// ExpectSameJobs then runs a usage count and a fit preparation on both halves and compares them
// piece by piece. The folder must outlive the comparison, because the file half reads its text as
// the jobs run. A last test covers sources that have nothing open.
compressor::RomDictionary BuiltInRom() {
  compressor::RomDictionary rom{compressor::Dictionary::BuiltIn().Table(), {}, {}, {}};
  // Slot 0 is skipped and keeps its initial size; each other entry gets exactly the length of its
  // own text.
  for (std::size_t index = 1; index < gametext::kCompressionTableSize; ++index) {
    rom.entrySizes[index] = rom.table[index].size();
  }
  return rom;
}

// The window holds what it reads and the command line reads as it goes: one
// text gives both the same usage, fit and refusals, in the same order.
struct Forms {
  ScriptSource held;
  ScriptSource files;
};

Forms ScriptForms(const TemporaryFolder& folder, std::istream& in) {
  const std::string first = "@Hello there, how are you?[03]\nbad [1C 2]\n";
  const std::string second = "It is a fine day for a walk.\nno end [\n";
  // Both halves use the path returned here, since a refusal begins with the file's name and would
  // differ otherwise.
  const fs::path a = WriteTextFile(folder / "a.txt", first);
  const fs::path b = WriteTextFile(folder / "b.txt", second);
  return {ScriptSource::HeldScripts({{a, first}, {b, second}}),
          ScriptSource::ScriptFiles({a, b}, in)};
}

Forms ModuleForms(const TemporaryFolder& folder) {
  const fs::path a = WriteTextFile(folder / "a.ccs",
                                   "a: \"@Hello there, how are you?[15 0A]\" next\n \"zq\" end\n");
  const fs::path b =
      WriteTextFile(folder / "b.ccs", "b: \"It is a fine day [16 20] for a walk.\" end\n");
  const std::vector<CcsModuleFile> files{{a, "a.ccs"}, {b, "b.ccs"}};
  auto read = LoadCcsModuleFiles(files);
  // If the modules could not be loaded, std::get throws and the test fails here instead of
  // comparing nothing.
  return {ScriptSource::HeldModules(std::get<std::vector<LoadedCcsModule>>(std::move(read))),
          ScriptSource::ModuleFiles(files)};
}

void ExpectSameJobs(const Forms& forms, bool modules) {
  const compressor::Dictionary dictionary = compressor::Dictionary::BuiltIn();
  std::vector<std::string> handed;
  const auto held = std::get<ScriptUsage>(forms.held.Usage(dictionary, EncoderKind::kGreedy, true));
  // This call passes a function for refusals, so they go to `handed` as they occur; the held call
  // passes none and finds them in refusedText.
  const auto read = std::get<ScriptUsage>(
      forms.files.Usage(dictionary, EncoderKind::kGreedy, true, compressor::MakeEncoder,
                        [&handed](std::string message) { handed.push_back(std::move(message)); }));
  EXPECT_EQ(read.rows, held.rows);
  EXPECT_EQ(read.figures, held.figures);
  EXPECT_EQ(handed, held.refusedText);
  EXPECT_TRUE(read.refusedText.empty()) << "handed on, not kept";
  // Without this check the scripts' two lists of refusals could match merely by both being empty.
  EXPECT_EQ(held.refusedText.empty(), modules) << "the scripts hold refused lines";
  EXPECT_EQ(held.modules.has_value(), modules);
  EXPECT_EQ(read.modules.has_value(), modules);
  if (modules) {
    EXPECT_EQ(read.modules->modules, 2u);
    EXPECT_EQ(held.modules->textStrings, read.modules->textStrings);
  }
  EXPECT_EQ(forms.held.ChoosesGroups(), !modules);

  const compressor::RomDictionary rom = BuiltInRom();
  auto heldFit = forms.held.PrepareFit(rom, true, EncoderKind::kShortest, {5});
  auto readFit = forms.files.PrepareFit(rom, true, EncoderKind::kShortest, {5});
  // These are references into the two variants, which must stay in scope while the fits are
  // compared.
  const auto& heldPrepared = std::get<PreparedFit>(heldFit);
  const auto& readPrepared = std::get<PreparedFit>(readFit);
  EXPECT_EQ(readPrepared.request.runs, heldPrepared.request.runs);
  EXPECT_EQ(readPrepared.request.freeSlots.size(), heldPrepared.request.freeSlots.size());
  // PrepareFit takes no function for refusals, so here both halves keep their own list, unlike the
  // usage above.
  EXPECT_EQ(readPrepared.refusedText, heldPrepared.refusedText);
  EXPECT_EQ(readPrepared.summary.figures, heldPrepared.summary.figures);
  EXPECT_EQ(readPrepared.summary.modules.has_value(), modules);
  EXPECT_EQ(readPrepared.summary.freeSlots, readPrepared.request.freeSlots.size());
}

TEST(ScriptSource, ScriptsHeldOrReadGiveTheSameJobs) {
  TemporaryFolder folder;
  // The stream is empty, so whatever the file half counts comes from the two files.
  std::istringstream in;
  ExpectSameJobs(ScriptForms(folder, in), false);
}

TEST(ScriptSource, ModulesHeldOrReadGiveTheSameJobs) {
  TemporaryFolder folder;
  ExpectSameJobs(ModuleForms(folder), true);
}

TEST(ScriptSource, NothingOpenHoldsNoText) {
  const ScriptSource nothing;
  EXPECT_FALSE(nothing.HasText());
  EXPECT_TRUE(nothing.ChoosesGroups());
  std::istringstream in("Hello\n");
  // With no paths the script comes from the stream, so the source has text although no file is
  // named; an empty list of modules has no such fallback.
  EXPECT_TRUE(ScriptSource::ScriptFiles({}, in).HasText()) << "standard input";
  EXPECT_FALSE(ScriptSource::HeldModules({}).HasText());
}

}  // namespace
}  // namespace scriptjobs
