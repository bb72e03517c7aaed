// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "compressor/script/ccscript_dictionary_line.h"
#include "compressor/tests/support/ccscript_fixtures.h"
#include "compressor/tests/support/ccscript_rom_writes.h"
#include "dialogs/tests/support/scripted_dialogs.h"
#include "gametext/tests/support/memory_byte_file.h"
#include "gametext/tests/support/smc_image_builder.h"
#include "gametext/tests/support/temporary_folder.h"
#include "scriptjobs/pack_project.h"
#include "scriptwindow/script_window_commands.h"

namespace scriptwindow {
namespace {

namespace fs = std::filesystem;
using testsupport::ReadTextFile;
using testsupport::ScriptedDialogs;
using testsupport::TemporaryFolder;
using testsupport::WriteTextFile;

// Both calls do nothing, so a test can drive the commands without a window. What the user would be
// told is read from the scripted dialogs, and what is held from the session.
struct QuietView final : ScriptWindowView {
  void ShowAll() override {}
  void ShowFit() override {}
};

// The first free slot takes as many 'a' as it has room for: a proposal of
// one entry.
scriptjobs::FitOutcome OneChangeFit(const compressor::FitRequest& request,
                                    const std::function<bool()>&,
                                    const std::function<void(const compressor::FitProgress&)>&) {
  // The result is the request's table, then the sizes before and after, each as fewest bytes and
  // greedy. The figures are made up, so a test may rely on the changed entry but not on a real
  // saving.
  compressor::FitResult result{request.table, {100, 110}, {80, 90}};
  // The request must have at least one free slot, since front() on an empty list is undefined. The
  // text fills the slot exactly: a slot of 4 gets "aaaa".
  const compressor::FitSlot& slot = request.freeSlots.front();
  result.table[slot.index] = std::string(slot.size, 'a');
  return result;
}

// Maps each regular file's path below the folder to its text, so that two copies under different
// roots can be compared with ==. Folders themselves are skipped, so an empty one makes no
// difference.
std::map<std::string, std::string> FilesUnder(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) {
      // The generic form has forward slashes on every platform, which lets the tests look up keys
      // such as "ccscript/dictionary.ccs".
      files[entry.path().lexically_relative(folder).generic_string()] = ReadTextFile(entry.path());
    }
  }
  return files;
}

// The dictionary the project's dictionary module writes into `image`.
gametext::DictionaryBytes InstalledInto(const fs::path& image, const fs::path& out) {
  // The module is judged by its effect: its source is compiled to ROM writes, these are laid over
  // a copy of the image in memory, and the dictionary is read back from there. The image on disk
  // stays as it was, which a later check in the tests relies on.
  const auto writes =
      testsupport::CompileCcsRomWrites(ReadTextFile(out / "ccscript" / "dictionary.ccs"));
  EXPECT_TRUE(writes.has_value());
  const auto compiled = testsupport::ImageWithRomWrites(testsupport::ReadWholeFile(image),
                                                        gametext::RomForm::kSmc, *writes);
  EXPECT_TRUE(compiled.has_value());
  testsupport::MemoryByteFile file(*compiled);
  return gametext::ReadDictionaryBytes(file);
}

// Opens an image and then a project through the commands, as a user would, and leaves both open
// for the test. Members are initialized in the order declared, so the folder must come before the
// paths made from it, and the dialogs and view before the commands built on them. Destruction runs
// the other way, so the temporary folder goes last.
struct OpenedProject {
  TemporaryFolder folder;
  // Entry 1 reads "ome", and [15 01] is the code for entry 1, the one the first test looks for in
  // the packed shop.ccs.
  fs::path image = testsupport::SmcImageBuilder().EntryText(1, "ome").WriteTo(folder / "game.smc");
  fs::path project = folder / "MyProject";
  ScriptedDialogs dialogs;
  QuietView view;
  ScriptWindowCommands commands;

  explicit OpenedProject(scriptjobs::BackgroundFit::Fit fit = OneChangeFit)
      : commands(dialogs, view, gametext::OpenByteFile, std::move(fit)) {
    // Besides the module there is a project file and a font, so the comparison of two copies
    // covers more than the files that get compressed.
    WriteTextFile(project / "Project.snake", "name: test\n");
    WriteTextFile(project / "ccscript" / "shop.ccs", testsupport::kCcsShop);
    WriteTextFile(project / "Fonts" / "font.yml", "the font\n");
    // An answer has to be queued before the command that asks for it, here and in the tests. The
    // image is opened first, so the modules are read with its dictionary at hand.
    dialogs.AnswerOpenFile(image);
    commands.OpenImage();
    dialogs.AnswerFolder(project);
    commands.OpenModules();
  }
};

// The window's copy is the one the job makes for the command line, with the
// image's dictionary; only the program named in the dictionary module differs.
TEST(SaveCompressedProject, MakesTheCopyPackMakesWithTheImagesDictionary) {
  OpenedProject opened;
  ASSERT_TRUE(opened.commands.CanSaveProject());
  const fs::path out = opened.folder / "build";
  opened.dialogs.AnswerFolder(out);
  opened.commands.SaveCompressedProject();
  // The copy goes into a new folder, typed into the dialog by its name.
  std::vector<dialogs::FolderRequest> asked;
  // The list holds requests of several kinds from the start of the fixture on. The one for the
  // image is passed over, which leaves the two folder requests in the order they were made.
  for (const auto& request : opened.dialogs.Requests()) {
    if (const auto* folder = std::get_if<dialogs::FolderRequest>(&request)) {
      asked.push_back(*folder);
    }
  }
  ASSERT_EQ(asked.size(), 2u);  // the project's folder, then where the copy goes
  EXPECT_EQ(asked[1].title, "Save Compressed Project");
  EXPECT_TRUE(asked[1].mayBeNew);
  const auto messages = opened.dialogs.Messages();
  // A single message also shows that opening the image and the project reported nothing.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].icon, dialogs::MessageIcon::kInformation);
  // Searching backwards from position 0 can match only at 0, so this asks whether the text starts
  // with "Packed ".
  EXPECT_EQ(messages[0].text.rfind("Packed ", 0), 0u) << messages[0].text;
  EXPECT_NE(messages[0].text.find("with CoilSnake, with the base ROM you always use."),
            std::string::npos)
      << messages[0].text;

  // std::get throws if the image could not be read, which fails the test here and not at a later
  // comparison.
  const auto read = scriptjobs::ReadImageDictionary(opened.image, false);
  const auto& dictionary = std::get<scriptjobs::ImageDictionaryRead>(read).dictionary;
  const fs::path byJob = opened.folder / "by-job";
  // The same project is packed again without the window, into a second folder. The encoding comes
  // from the session, because a different one could choose other codes and make the modules differ
  // for a reason that is not under test.
  ASSERT_TRUE(std::holds_alternative<scriptjobs::PackDone>(scriptjobs::PackProject(
      {opened.project, byJob, opened.commands.Session().Settings().encoding},
      {dictionary,
       {"tarvex-cli", "game.smc", dictionary.image->fingerprint, std::nullopt},
       0,
       dictionary})));
  auto windows = FilesUnder(out);
  auto jobs = FilesUnder(byJob);
  // The dictionary modules differ in text, so they are left out of the comparison below. This
  // checks instead that the window's module installs exactly the image's dictionary bytes.
  EXPECT_EQ(InstalledInto(opened.image, out), dictionary.image->bytes);
  // erase returns how many keys it removed, so 1 proves that each copy had the module before it is
  // set aside.
  EXPECT_EQ(windows.erase("ccscript/dictionary.ccs"), 1u);
  EXPECT_EQ(jobs.erase("ccscript/dictionary.ccs"), 1u);
  EXPECT_EQ(windows, jobs);
  // Indexing adds an empty text for a missing file, so this stays after the comparison of the
  // maps. A missing shop.ccs would then fail the search.
  EXPECT_NE(windows["ccscript/shop.ccs"].find("[15 01]"), std::string::npos);
  EXPECT_TRUE(opened.dialogs.Unexpected().empty());
}

TEST(SaveCompressedProject, WithAFitShownInstallsItsProposal) {
  OpenedProject opened;
  // Here true means that the fit has started. The session's own StartFit returns an optional
  // instead, which is empty on success.
  ASSERT_TRUE(opened.commands.StartFit(false));
  // The fit runs in the background. FinishFit is called once it has ended, and the session has a
  // fit to show after that.
  while (!opened.commands.Session().FitHasEnded()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  opened.commands.FinishFit();
  ASSERT_TRUE(opened.commands.Session().Fit().has_value());
  // A copy, so that the comparisons below do not depend on what saving does to the session.
  const scriptjobs::Proposal proposal = opened.commands.Session().Fit()->proposal;
  ASSERT_EQ(proposal.size(), 1u);
  const fs::path out = opened.folder / "build";
  opened.dialogs.AnswerFolder(out);
  opened.commands.SaveCompressedProject();
  const auto messages = opened.dialogs.Messages();
  ASSERT_FALSE(messages.empty());
  // The last message is the one about saving; the fit may have reported something before it.
  EXPECT_NE(messages.back().text.find("The dictionary is a proposal: 1 entry changed"),
            std::string::npos)
      << messages.back().text;
  // The copy must carry the proposed text in the very entry the fit changed, read back through the
  // compiled module.
  const auto installed = compressor::RomDictionaryOfBytes(InstalledInto(opened.image, out));
  EXPECT_EQ(installed.table[proposal.begin()->first], proposal.begin()->second);
  // The image itself keeps its dictionary.
  const auto read = scriptjobs::ReadImageDictionary(opened.image, false);
  // The image is read from disk again, so the check would notice if saving had written to it.
  EXPECT_NE(
      std::get<scriptjobs::ImageDictionaryRead>(read).dictionary.table[proposal.begin()->first],
      proposal.begin()->second);
}

TEST(SaveCompressedProject, OnlyAProjectsModulesMayBeSavedSo) {
  TemporaryFolder folder;
  const fs::path image = testsupport::SmcImageBuilder().WriteTo(folder / "game.smc");
  WriteTextFile(folder / "m" / "a.ccs", "a: \"@Hello there\" end\n");
  ScriptedDialogs dialogs;
  QuietView view;
  ScriptWindowCommands commands(dialogs, view);
  dialogs.AnswerOpenFile(image);
  commands.OpenImage();
  dialogs.AnswerFolder(folder / "m");
  commands.OpenModules();
  // The two answers differ on purpose. The session's flag needs an image and text, and both are
  // open; CanSaveProject also asks for a project, and this folder holds one loose module.
  EXPECT_TRUE(commands.Session().Commands().saveCompressed);
  EXPECT_FALSE(commands.CanSaveProject());
  // The command is called although it is not available, with no folder answer queued. It has to
  // return without a question or a message.
  commands.SaveCompressedProject();
  EXPECT_TRUE(dialogs.Messages().empty());
  EXPECT_TRUE(dialogs.Unexpected().empty());
}

// A module that names another dictionary than the image's is refused when
// opened, with both fingerprints.
TEST(SaveCompressedProject, AModuleNamingAnotherDictionaryIsRefusedWhenOpened) {
  TemporaryFolder folder;
  const fs::path image = testsupport::SmcImageBuilder().WriteTo(folder / "game.smc");
  const auto read = scriptjobs::ReadImageDictionary(image, false);
  const auto own = std::get<scriptjobs::ImageDictionaryRead>(read).dictionary.image->fingerprint;
  // Flipping the lowest bit gives a value that differs from the image's whatever that is: one
  // ending in 6 becomes one ending in 7.
  const gametext::DictionaryFingerprint other{own.value ^ 1};
  WriteTextFile(folder / "m" / "a.ccs",
                compressor::CcsDictionaryLineText({compressor::EncoderKind::kShortest,
                                                   compressor::CcsDictionaryName::Of(other)}) +
                    "\na: \"@Hello there\" end\n");
  ScriptedDialogs dialogs;
  QuietView view;
  ScriptWindowCommands commands(dialogs, view);
  dialogs.AnswerOpenFile(image);
  commands.OpenImage();
  dialogs.AnswerFolder(folder / "m");
  commands.OpenModules();
  const auto messages = dialogs.Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].text.find(gametext::FingerprintText(own)), std::string::npos)
      << messages[0].text;
  EXPECT_NE(messages[0].text.find(gametext::FingerprintText(other)), std::string::npos)
      << messages[0].text;
  // Refusal is complete: the module is not kept as text that lacks a dictionary.
  EXPECT_FALSE(commands.Session().HasText());
}

// Modules opened before any image keep their line; the image opened after
// them is refused when they name another dictionary, and reads them through
// its own when they name it, as if they had been opened after it.
TEST(SaveCompressedProject, AnImageOpenedAfterModulesMustBeTheDictionaryTheyName) {
  TemporaryFolder folder;
  const fs::path image = testsupport::SmcImageBuilder().WriteTo(folder / "game.smc");
  const auto read = scriptjobs::ReadImageDictionary(image, false);
  const auto own = std::get<scriptjobs::ImageDictionaryRead>(read).dictionary.image->fingerprint;
  const gametext::DictionaryFingerprint other{own.value ^ 1};
  // Both turns use the same image but write a.ccs anew and build fresh commands, so nothing opened
  // in the first turn reaches the second.
  for (const bool namesOwn : {false, true}) {
    SCOPED_TRACE(namesOwn ? "names the image's dictionary" : "names another");
    const gametext::DictionaryFingerprint named = namesOwn ? own : other;
    // [15 01] is entry 1, "e1" in the image.
    WriteTextFile(folder / "m" / "a.ccs",
                  compressor::CcsDictionaryLineText({compressor::EncoderKind::kShortest,
                                                     compressor::CcsDictionaryName::Of(named)}) +
                      "\na: \"@Hello[15 01]there\" end\n");
    ScriptedDialogs dialogs;
    QuietView view;
    ScriptWindowCommands commands(dialogs, view);
    dialogs.AnswerFolder(folder / "m");
    commands.OpenModules();
    // Without an image there is nothing to compare the named dictionary with, so the module has to
    // open.
    ASSERT_TRUE(commands.Session().HasText());
    dialogs.AnswerOpenFile(image);
    commands.OpenImage();

    const auto messages = dialogs.Messages();
    if (namesOwn) {
      EXPECT_TRUE(messages.empty());
      ASSERT_TRUE(commands.Session().Image().has_value());
      // Visit takes one function for scripts and one for modules. If scripts were held, the empty
      // string would fail the comparison below.
      const std::string held = commands.Session().Text().Visit(
          [](const auto&) { return std::string(); },
          [](const std::vector<scriptjobs::LoadedCcsModule>& modules) {
            return modules.front().module.bytes;
          });
      // The code has become entry 1's text: "Hello[15 01]there" turns into "Helloe1there". The
      // dictionary line above it is unchanged.
      EXPECT_EQ(held, compressor::CcsDictionaryLineText({compressor::EncoderKind::kShortest,
                                                         compressor::CcsDictionaryName::Of(own)}) +
                          "\na: \"@Helloe1there\" end\n");
      // Read through its line now, the text is good with any image: another
      // opened after this one is not refused.
      const fs::path second =
          testsupport::SmcImageBuilder().EntryText(2, "xy").WriteTo(folder / "second.smc");
      // Entry 2 reads "xy" in this image, so its dictionary is not the one the module's line
      // names. Were the line still compared, this opening would be refused.
      dialogs.AnswerOpenFile(second);
      commands.OpenImage();
      EXPECT_TRUE(dialogs.Messages().empty());
      EXPECT_EQ(commands.Session().Image(), second);
    } else {
      ASSERT_EQ(messages.size(), 1u);
      EXPECT_NE(messages[0].text.find(gametext::FingerprintText(own)), std::string::npos)
          << messages[0].text;
      EXPECT_NE(messages[0].text.find(gametext::FingerprintText(other)), std::string::npos)
          << messages[0].text;
      EXPECT_NE(messages[0].text.find("The image was not opened"), std::string::npos)
          << messages[0].text;
      // The refused image leaves the session as it was: no image, and the modules still open.
      EXPECT_FALSE(commands.Session().Image().has_value());
      EXPECT_TRUE(commands.Session().HasText());
    }
  }
}

}  // namespace
}  // namespace scriptwindow
