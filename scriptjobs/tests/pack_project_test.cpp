// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptjobs/pack_project.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "compressor/script/ccscript_dictionary_line.h"
#include "compressor/script/ccscript_rewrite.h"
#include "compressor/tests/support/ccscript_fixtures.h"
#include "compressor/tests/support/ccscript_rom_writes.h"
#include "gametext/tests/support/memory_byte_file.h"
#include "gametext/tests/support/smc_image_builder.h"
#include "gametext/tests/support/temporary_folder.h"
#include "scriptjobs/pack_words.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace scriptjobs {
namespace {

namespace fs = std::filesystem;
using testsupport::ReadTextFile;
using testsupport::TemporaryFolder;
using testsupport::WriteTextFile;
using Bytes = std::vector<std::uint8_t>;

// Entries the fixtures' text uses, so that compressing changes them.
testsupport::SmcImageBuilder BaseBuilder() {
  // The builder's form is left at its default. The tests below lay writes into this image as kSmc,
  // so that default has to stay the form with a header.
  return testsupport::SmcImageBuilder()
      .EntryText(1, "the ")
      .EntryText(2, "you")
      .EntryText(3, "ing ")
      .EntryText(4, " is ")
      .EntryText(5, "town");
}

// Reads through an in-memory file, so a compiled image is read by the same code that reads a ROM
// on disk.
gametext::DictionaryBytes DictionaryOf(const Bytes& image) {
  testsupport::MemoryByteFile file(image);
  return gametext::ReadDictionaryBytes(file);
}

// The base image's dictionary with entry 6 holding "er": what is installed
// must be this one, not the base image's.
PackDictionary ChangedDictionary(const Bytes& baseImage) {
  // Starting from the image's own bytes leaves every entry but the sixth alone. "er" becomes 0x65
  // + 0x30 = 0x95 and 0x72 + 0x30 = 0xA2.
  gametext::DictionaryBytes bytes = DictionaryOf(baseImage);
  // "er" in the game's characters: each ASCII code + 0x30.
  EXPECT_TRUE(bytes.OverwriteEntryStart(6, Bytes{'e' + 0x30, 'r' + 0x30}));
  // Taken from the unchanged bytes: this is the fingerprint of the image the dictionary came from,
  // not of the one that is installed.
  const auto base = gametext::FingerprintOf(DictionaryOf(baseImage));
  return {compressor::RomDictionaryOfBytes(std::move(bytes)),
          {"tarvex-cli", "base.smc", base, "fit.txt"},
          1,
          compressor::RomDictionaryOfBytes(DictionaryOf(baseImage))};
}

// A project with every kind of thing CoilSnake's projects hold: modules with
// text, menus, ROM writes and a byte-order mark, an ending in capitals, a
// module in a subfolder CoilSnake does not enter, and files that are no
// modules, one of them no text at all.
void WriteProject(const fs::path& project) {
  // Without this file the folder is refused as no project. With it the fixture has eight files,
  // and the write count further down depends on that number.
  WriteTextFile(project / "Project.snake", "name: Test\n");
  WriteTextFile(project / "ccscript" / "shop.ccs", testsupport::kCcsShop);
  WriteTextFile(project / "ccscript" / "Inn.CCS", testsupport::kCcsInn);
  WriteTextFile(project / "ccscript" / "hello.ccs", testsupport::kCcsWindowsLines);
  // The text uses dictionary entries on purpose, so compressing this module by mistake would
  // change its bytes and be noticed.
  WriteTextFile(project / "ccscript" / "lib" / "town.ccs",
                "town:\n  \"@The town is here, you see.\" end\n");
  WriteTextFile(project / "ccscript" / "notes.txt", "the town is here\n");
  fs::create_directories(project / "Fonts");
  // Holds a zero byte, 0xFF and a line feed, which a copy made as text could cut short or change.
  testsupport::WriteWholeFile(project / "Fonts" / "0.png", Bytes{0x89, 'P', 0x00, 0xFF, 0x0A});
  WriteTextFile(project / "text_misc.yml", "the town: you\n");
}

// Every file under `folder` with its bytes, by its path there.
std::map<std::string, std::string> FilesUnder(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) {
      // Keys are relative and use forward slashes on every system, so the listings of a project
      // and of its copy compare directly. Folders are not listed, so an empty one would not be
      // missed here.
      files[entry.path().lexically_relative(folder).generic_string()] = ReadTextFile(entry.path());
    }
  }
  return files;
}

std::vector<std::string> NamesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  // A directory listing has no set order, and the callers compare with a sorted list.
  std::ranges::sort(names);
  return names;
}

// The module as it was before it was compressed, read with `dictionary`,
// which its first line must name.
std::string Decompressed(const std::string& module, const gametext::DictionaryBytes& dictionary) {
  const auto line = compressor::ReadCcsDictionaryLine(module);
  const auto* found = std::get_if<compressor::FoundCcsDictionaryLine>(&line);
  EXPECT_NE(found, nullptr);
  // EXPECT_NE records a failure but goes on, so the pointer has to be tested again before it is
  // used.
  if (found != nullptr) {
    EXPECT_EQ(found->line.dictionary,
              compressor::CcsDictionaryName::Of(gametext::FingerprintOf(dictionary)));
  }
  // The dictionary line was put in front by the packing and is not part of the module's own text,
  // so it comes off before the text is compared with the original.
  auto parsed = compressor::ParseCcsModule(compressor::WithoutCcsDictionaryLine(module));
  const auto* read = std::get_if<compressor::CcsModule>(&parsed);
  EXPECT_NE(read, nullptr);
  // An empty result makes the caller's comparison fail too, where reading through the null pointer
  // would end the whole test run.
  if (read == nullptr) {
    return {};
  }
  const compressor::Dictionary reading(compressor::RomDictionaryOfBytes(dictionary).table);
  auto text = compressor::DecompressCcsModule(*read, reading);
  EXPECT_TRUE(std::holds_alternative<std::string>(text));
  return std::holds_alternative<std::string>(text) ? std::get<std::string>(text) : "";
}

// Whether this system's rename puts a folder in an empty folder's place.
bool RenameReplacesAnEmptyFolder() {
  TemporaryFolder folder;
  fs::create_directories(folder / "a");
  fs::create_directories(folder / "b");
  std::error_code error;
  // The overload with an error code reports a refusal without throwing, because a refusal is one
  // of the two expected answers.
  fs::rename(folder / "a", folder / "b", error);
  return !error;
}

class PackProjectTest : public testing::Test {
 protected:
  // The members are set up before this body runs, so project_ already has its path.
  PackProjectTest() { WriteProject(project_); }

  // The members depend on their order. The paths are made from folder_, and dictionary_ is made
  // from baseImage_, so each must be declared after what it uses.
  TemporaryFolder folder_;
  fs::path project_ = folder_ / "MyProject";
  // The folder "build" does not exist at first, so a pack has to make it, and a failed pack has to
  // take it away again.
  fs::path out_ = folder_ / "build" / "MyProject";
  Bytes baseImage_ = BaseBuilder().Build();
  PackDictionary dictionary_ = ChangedDictionary(baseImage_);
};

// The copy compiles to the project's own text with the dictionary its
// dictionary module installs, and holds every other file as it was.
TEST_F(PackProjectTest, CopyCompilesToTheProjectsTextWithTheDictionaryItInstalls) {
  const PackOutcome outcome = PackProject({project_, out_}, dictionary_);
  ASSERT_TRUE(std::holds_alternative<PackDone>(outcome)) << PackWords(outcome, {}, dictionary_)[0];
  const PackDone& done = std::get<PackDone>(outcome);
  EXPECT_EQ(done.modules, 3u);
  // Named by its path inside the project. It is copied like any other file and is not among the
  // three modules counted above.
  EXPECT_EQ(done.modulesNotCompiled, std::vector<fs::path>{"ccscript/lib/town.ccs"});
  EXPECT_LT(done.textBytesAfter, done.textBytesBefore);
  EXPECT_EQ(done.dictionaryModule, out_ / "ccscript" / "dictionary.ccs");

  // What the compiler writes into the base image is exactly the dictionary
  // the modules were compressed with, at its place.
  const std::string dictionaryModule = ReadTextFile(done.dictionaryModule);
  // Works from the file in the copy and not from dictionary_, so the test follows what a compile
  // of the copy would really install.
  const auto writes = testsupport::CompileCcsRomWrites(dictionaryModule);
  ASSERT_TRUE(writes.has_value());
  const auto compiled =
      testsupport::ImageWithRomWrites(baseImage_, gametext::RomForm::kSmc, *writes);
  ASSERT_TRUE(compiled.has_value());
  const gametext::DictionaryBytes installed = DictionaryOf(*compiled);
  // The base image lacks "er" in entry 6, so this fails if the module installs the base's
  // dictionary by mistake.
  EXPECT_EQ(installed, dictionary_.dictionary.image->bytes);
  Bytes expected = baseImage_;
  std::ranges::copy(installed.Run(),
                    expected.begin() + static_cast<std::ptrdiff_t>(BaseBuilder().EntryOffset(0)));
  // Comparing whole images shows that the write stays within the dictionary's run and that no byte
  // around it, the header's included, has changed.
  EXPECT_EQ(*compiled, expected);
  EXPECT_NE(dictionaryModule.find("// Image: base.smc, dictionary "), std::string::npos);

  const auto original = FilesUnder(project_);
  auto copy = FilesUnder(out_);
  // The dictionary module is the one file the copy has and the project has not. Once it is taken
  // out, equal sizes and the search by name below show that both hold the same files.
  ASSERT_EQ(copy.erase("ccscript/dictionary.ccs"), 1u);
  ASSERT_EQ(copy.size(), original.size());
  std::size_t compressed = 0;
  for (const auto& [name, bytes] : original) {
    ASSERT_TRUE(copy.contains(name)) << name;
    if (IsCompiledModulePath(fs::path(name))) {
      // Every compiled module must differ, if only by its new first line, and must give back its
      // original bytes when it is read with the installed dictionary.
      EXPECT_NE(copy[name], bytes) << name;
      EXPECT_EQ(Decompressed(copy[name], installed), bytes) << name;
      ++compressed;
    } else {
      EXPECT_EQ(copy[name], bytes) << name;
    }
  }
  // Guards the loop itself: if IsCompiledModulePath said no to every name, the comparisons of
  // compressed modules would be skipped without a word.
  EXPECT_EQ(compressed, 3u);
  // Nothing is left next to OUT, where the copy is put together before it is renamed into place.
  EXPECT_EQ(NamesIn(folder_ / "build"), std::vector<std::string>{"MyProject"});
}

TEST_F(PackProjectTest, AnEmptyFolderTakesTheCopy) {
  fs::create_directories(out_);
  ASSERT_TRUE(std::holds_alternative<PackDone>(PackProject({project_, out_}, dictionary_)));
  EXPECT_TRUE(fs::exists(out_ / "ccscript" / "dictionary.ccs"));
  // The folder that stood here before is replaced or filled under the same name, with no second
  // folder beside it.
  EXPECT_EQ(NamesIn(folder_ / "build"), std::vector<std::string>{"MyProject"});
}

// A project without modules still gets the module that installs the
// dictionary, in a ccscript folder made for it.
TEST(PackProject, AProjectWithoutCcscriptGetsOneForTheDictionaryModule) {
  TemporaryFolder folder;
  // The fixture's project has a ccscript folder, so this test makes its own, with nothing but the
  // file that marks a project.
  WriteTextFile(folder / "p" / "Project.snake", "name: Test\n");
  const Bytes image = BaseBuilder().Build();
  const PackDictionary dictionary = ChangedDictionary(image);
  const PackOutcome outcome = PackProject({folder / "p", folder / "out"}, dictionary);
  ASSERT_TRUE(std::holds_alternative<PackDone>(outcome));
  EXPECT_EQ(std::get<PackDone>(outcome).modules, 0u);
  const auto writes = testsupport::CompileCcsRomWrites(
      ReadTextFile(folder / "out" / "ccscript" / "dictionary.ccs"));
  ASSERT_TRUE(writes.has_value());
  const auto compiled = testsupport::ImageWithRomWrites(image, gametext::RomForm::kSmc, *writes);
  ASSERT_TRUE(compiled.has_value());
  EXPECT_EQ(DictionaryOf(*compiled), dictionary.dictionary.image->bytes);
}

// Each refusal comes before anything is written: OUT and the folder it is in
// stay as they were.
TEST_F(PackProjectTest, EachRefusalWritesNothing) {
  struct Case {
    const char* name;
    // Changes a freshly written project, or puts something at OUT, before the pack runs. What
    // stands there afterwards is the state the refusal must keep.
    std::function<void(const fs::path& project, const fs::path& out)> arrange;
    std::function<bool(const PackOutcome&)> refused;
    bool outIsProject = false;
  };
  const auto outRefused = [](PackOutRefused::Kind kind) {
    // The kind is captured by value, because the returned check is called long after outRefused
    // has returned.
    return [kind](const PackOutcome& outcome) {
      const auto* refused = std::get_if<PackOutRefused>(&outcome);
      return refused != nullptr && refused->kind == kind;
    };
  };
  const auto walkRefused = [](ProjectWalkRefusal::Kind kind) {
    return [kind](const PackOutcome& outcome) {
      const auto* refused = std::get_if<ProjectWalkRefusal>(&outcome);
      return refused != nullptr && refused->kind == kind;
    };
  };
  std::vector<Case> cases = {
      {"out holds a file",
       [](const fs::path&, const fs::path& out) { WriteTextFile(out / "keep.txt", "mine"); },
       outRefused(PackOutRefused::Kind::kNotEmpty)},
      {"out is a file", [](const fs::path&, const fs::path& out) { WriteTextFile(out, "mine"); },
       outRefused(PackOutRefused::Kind::kNotAFolder)},
      {"no Project.snake",
       [](const fs::path& project, const fs::path&) { fs::remove(project / "Project.snake"); },
       walkRefused(ProjectWalkRefusal::Kind::kNotAProject)},
      {"a module has the dictionary module's name",
       [](const fs::path& project, const fs::path&) {
         // Differs from dictionary.ccs only in capitals and is still a clash, since on many file
         // systems both names lead to one file.
         WriteTextFile(project / "ccscript" / "Dictionary.CCS", "// mine\n");
       },
       [](const PackOutcome& outcome) {
         return std::holds_alternative<DictionaryModuleNameTaken>(outcome);
       }},
      {"a module with a fault",
       [](const fs::path& project, const fs::path&) {
         WriteTextFile(project / "ccscript" / "zz.ccs", "\"@never closed\n");
       },
       [](const PackOutcome& outcome) {
         const auto* refused = std::get_if<CcsModulesRefused>(&outcome);
         return refused != nullptr && refused->messages.size() == 1 &&
                refused->messages[0].find("zz.ccs:1: ") != std::string::npos;
       }},
      {"a module's own code names an entry the new dictionary changes",
       [](const fs::path& project, const fs::path&) {
         WriteTextFile(project / "ccscript" / "zz.ccs", "zz:\n  \"@Th[15 02] [15 06]d\" end\n");
       },
       [](const PackOutcome& outcome) {
         const auto* refused = std::get_if<CcsModulesRefused>(&outcome);
         return refused != nullptr && refused->messages.size() == 1 &&
                refused->messages[0].find(
                    "zz.ccs:2: The code [15 06] names an entry the new "
                    "dictionary changes") != std::string::npos;
       }},
#ifndef _WIN32
      {"a pipe in the project",
       [](const fs::path& project, const fs::path&) {
         // Opening a pipe for reading waits until something writes to it, so a pack that tried to
         // copy this one could hang.
         ASSERT_EQ(mkfifo((project / "Fonts" / "pipe").c_str(), 0600), 0);
       },
       walkRefused(ProjectWalkRefusal::Kind::kSpecialFile)},
      {"a link to nothing",
       [](const fs::path& project, const fs::path&) {
         fs::create_symlink(project / "gone", project / "dangling");
       },
       walkRefused(ProjectWalkRefusal::Kind::kBrokenLink)},
      {"out is a link to an empty folder",
       [](const fs::path& project, const fs::path& out) {
         fs::create_directories(project.parent_path() / "elsewhere");
         fs::create_directories(out.parent_path());
         // The folder the link leads to is empty and would do as OUT by itself. It is the link at
         // OUT's path that is refused.
         fs::create_directory_symlink(project.parent_path() / "elsewhere", out);
       },
       outRefused(PackOutRefused::Kind::kALink)},
#endif
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // Each case gets a folder of its own, so what one case arranges can't cause the refusal in the
    // next.
    TemporaryFolder folder;
    const fs::path project = folder / "MyProject";
    const fs::path out = folder / "build" / "MyProject";
    WriteProject(project);
    test.arrange(project, out);
    // Taken after arrange and before the pack, so the case's own changes belong to the state that
    // must be kept.
    const auto projectBefore = FilesUnder(project);
    const auto folderBefore = NamesIn(folder.Path());
    const bool hadBuild = fs::exists(folder / "build");
    const auto buildBefore = hadBuild ? NamesIn(folder / "build") : std::vector<std::string>{};
    const PackOutcome outcome = PackProject({project, out}, dictionary_);
    EXPECT_TRUE(test.refused(outcome)) << outcome.index();
    // Every refusal must also have something to say to the user.
    EXPECT_FALSE(PackWords(outcome, {project, out}, dictionary_).empty());
    // If "build" was not there before, this comparison shows that the pack did not make it either.
    EXPECT_EQ(NamesIn(folder.Path()), folderBefore);
    if (hadBuild) {
      EXPECT_EQ(NamesIn(folder / "build"), buildBefore);
    }
    EXPECT_EQ(FilesUnder(project), projectBefore);
  }
}

TEST_F(PackProjectTest, RefusesAnOutThatIsOrHoldsTheProject) {
  const struct {
    fs::path project;
    fs::path out;
    PackOutRefused::Kind kind;
  } cases[] = {
      {project_, project_ / "build", PackOutRefused::Kind::kInsideProject},
      {project_, project_ / "Fonts" / ".." / "new", PackOutRefused::Kind::kInsideProject},
      {project_, project_, PackOutRefused::Kind::kInsideProject},
      {project_, folder_.Path(), PackOutRefused::Kind::kProjectInsideOut},
      {folder_ / "empty" / "MyProject", folder_ / "empty", PackOutRefused::Kind::kProjectInsideOut},
  };
  // This project has no Project.snake, yet the refusal expected is the one about OUT. So the
  // places of the two folders are compared before the project is looked into.
  fs::create_directories(folder_ / "empty" / "MyProject");
  for (const auto& test : cases) {
    SCOPED_TRACE(test.out.string());
    const PackOutcome outcome = PackProject({test.project, test.out}, dictionary_);
    const auto* refused = std::get_if<PackOutRefused>(&outcome);
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->kind, test.kind);
  }
  EXPECT_FALSE(fs::exists(project_ / "build"));
  EXPECT_FALSE(fs::exists(project_ / "new"));
}

// A write that fails at any file, and a stop asked before any, leave OUT as
// it was: absent, or the empty folder.
TEST_F(PackProjectTest, AFailingWriteOrAStopLeavesOutAsItWas) {
  // The real writes, which the failing ones below pass their calls on to until the chosen one
  // comes up.
  const PackFileWrites disk = PackFileWritesOnDisk();
  const auto outAsItWas = [&](bool outWasEmptyFolder) {
    if (outWasEmptyFolder) {
      EXPECT_TRUE(fs::is_directory(out_));
      EXPECT_TRUE(fs::is_empty(out_));
      EXPECT_EQ(NamesIn(folder_ / "build"), std::vector<std::string>{"MyProject"});
    } else {
      // "build" was made for the pack, so it has to go as well, not just the copy inside it.
      EXPECT_FALSE(fs::exists(folder_ / "build"));
    }
  };
  for (const bool outWasEmptyFolder : {false, true}) {
    const auto freshOut = [&] {
      fs::remove_all(folder_ / "build");
      if (outWasEmptyFolder) {
        fs::create_directories(out_);
      }
    };
    // Every write in turn fails: the 9 files (the fixture's and the dictionary
    // module), then the rename onto OUT, which then fails every time: an empty
    // OUT that a rename cannot replace (Windows' cannot) is taken away, the
    // rename tried once more, and OUT made again when that fails too.
    const std::size_t writesNeeded = outWasEmptyFolder && !RenameReplacesAnEmptyFolder() ? 11 : 10;
    // The last round has a failAt that no write reaches, so it must succeed. That also checks
    // writesNeeded: a count too small or too large makes one of the rounds end the wrong way.
    for (std::size_t failAt = 0; failAt <= writesNeeded; ++failAt) {
      SCOPED_TRACE("write " + std::to_string(failAt) + (outWasEmptyFolder ? ", empty OUT" : ""));
      freshOut();
      std::size_t calls = 0;
      // True for exactly one copy or file write. The counter is shared by all three functions, so
      // failAt counts the writes in the order they happen, whatever their kind.
      const auto failing = [&] { return calls++ == failAt; };
      const PackFileWrites writes{
          [&](const fs::path& from, const fs::path& to) {
            return failing() ? std::make_error_code(std::errc::no_space_on_device)
                             : disk.copyFile(from, to);
          },
          [&](const fs::path& file, std::string_view bytes) {
            return failing() ? std::make_error_code(std::errc::no_space_on_device)
                             : disk.writeFile(file, bytes);
          },
          [&](const fs::path& from, const fs::path& to) {
            // Uses >= where the file writes use ==, so the second try fails along with the first.
            // With == it could succeed, and the failure would go unseen.
            return calls++ >= failAt ? std::make_error_code(std::errc::permission_denied)
                                     : disk.renameFolder(from, to);
          }};
      const PackOutcome failed = PackProject({project_, out_}, dictionary_, {}, writes);
      ASSERT_EQ(std::holds_alternative<PackDone>(failed), failAt == writesNeeded);
      if (std::holds_alternative<PackDone>(failed)) {
        EXPECT_TRUE(fs::exists(out_ / "ccscript" / "dictionary.ccs"));
        continue;
      }
      const auto* failure = std::get_if<PackWriteFailed>(&failed);
      ASSERT_NE(failure, nullptr);
      EXPECT_TRUE(failure->leftBehind.empty());
      // Named as the user will know it, in OUT, not in the folder beside.
      const fs::path inOut = failure->file.lexically_relative(out_);
      // A relative path that is empty or starts with ".." would be outside OUT, such as one in the
      // folder where the copy is built.
      EXPECT_TRUE(!inOut.empty() && *inOut.begin() != "..") << failure->file;
      outAsItWas(outWasEmptyFolder);
    }
    // A stop at every point it is asked.
    std::size_t stopAt = 0;
    // No upper limit is needed: once stopAt is past the last question, the pack is done and the
    // loop ends.
    for (;; ++stopAt) {
      SCOPED_TRACE("stop " + std::to_string(stopAt) + (outWasEmptyFolder ? ", empty OUT" : ""));
      freshOut();
      std::size_t asked = 0;
      const PackOutcome stopped =
          PackProject({project_, out_}, dictionary_, [&] { return asked++ == stopAt; });
      if (std::holds_alternative<PackDone>(stopped)) {
        // The questions are numbered from 0, so exactly stopAt of them, all answered no, were
        // asked. One more would have been answered yes, and the pack must not be done in spite of
        // a yes.
        EXPECT_EQ(asked, stopAt) << "done only once no stop was asked for";
        break;
      }
      ASSERT_TRUE(std::holds_alternative<PackStopped>(stopped));
      EXPECT_TRUE(std::get<PackStopped>(stopped).leftBehind.empty());
      outAsItWas(outWasEmptyFolder);
    }
    // At least ten questions, so a stop can be asked for about as often as something is written,
    // and not just once at the start.
    EXPECT_GT(stopAt, 9u);
  }
}

// A module compressed before is packed as the text it stands for when it
// names the base image's dictionary, and refused when it names another.
TEST_F(PackProjectTest, AModuleNamingItsDictionaryMustNameTheBaseImagesOne) {
  // Here the new dictionary and the base are the same, so modules packed with it name the base
  // image's dictionary in their first line.
  const PackDictionary own{
      dictionary_.base, {"tarvex-cli", "base.smc", {}, std::nullopt}, 0, dictionary_.base};
  const fs::path once = folder_ / "once";
  ASSERT_TRUE(std::holds_alternative<PackDone>(PackProject({project_, once}, own)));
  // Packed with the changed dictionary, so its modules name one that the base image does not have.
  const fs::path twice = folder_ / "twice";
  ASSERT_TRUE(std::holds_alternative<PackDone>(PackProject({project_, twice}, dictionary_)));

  for (const auto& [from, packs] : {std::pair{once, true}, std::pair{twice, false}}) {
    SCOPED_TRACE(from.string());
    TemporaryFolder again;
    WriteProject(again.Path());
    // Only shop.ccs comes from an earlier pack. The other modules are plain text, so a refusal can
    // be about this one alone.
    WriteTextFile(again / "ccscript" / "shop.ccs", ReadTextFile(from / "ccscript" / "shop.ccs"));
    // The temporary folder is itself the project here, and an OUT inside it would be refused, so
    // OUT goes beside it. Its name is made from the temporary folder's own.
    const fs::path out = again / ".." / (again.Path().filename().string() + "-out");
    const PackOutcome outcome = PackProject({again.Path(), out}, dictionary_);
    if (packs) {
      ASSERT_TRUE(std::holds_alternative<PackDone>(outcome));
      // Reading it back once gives the original text. Had the compressed form been packed as if it
      // were plain text, its earlier codes and first line would still be there.
      EXPECT_EQ(Decompressed(ReadTextFile(out / "ccscript" / "shop.ccs"),
                             dictionary_.dictionary.image->bytes),
                testsupport::kCcsShop);
      // `again` does not cover this folder, as it lies outside, so it is removed by hand. A
      // refused pack makes none, which the other branch checks.
      fs::remove_all(out);
    } else {
      const auto* refused = std::get_if<CcsModulesRefused>(&outcome);
      ASSERT_NE(refused, nullptr);
      ASSERT_EQ(refused->messages.size(), 1u);
      const std::string& message = refused->messages[0];
      EXPECT_NE(message.find("shop.ccs:1: "), std::string::npos) << message;
      // The message must name both dictionaries, the one the module was compressed with and the
      // one the base image has, so the user can see which of them doesn't fit.
      EXPECT_NE(message.find(gametext::FingerprintText(dictionary_.dictionary.image->fingerprint)),
                std::string::npos)
          << message;
      EXPECT_NE(message.find(gametext::FingerprintText(dictionary_.base.image->fingerprint)),
                std::string::npos)
          << message;
      EXPECT_FALSE(fs::exists(out));
    }
  }
}

#ifndef _WIN32
// A link to a file is copied as the file; a link back up is entered once and
// named; nothing in the copy is a link.
TEST_F(PackProjectTest, LinksAreCopiedAsWhatTheyLeadTo) {
  WriteTextFile(folder_ / "shared" / "common.ccs", "common:\n  \"@the town\" end\n");
  fs::create_symlink(folder_ / "shared" / "common.ccs", project_ / "ccscript" / "common.ccs");
  // This link leads back to the project's own top folder, so following it each time it is met
  // would go on without end.
  fs::create_directory_symlink(project_, project_ / "Fonts" / "up");
  const PackOutcome outcome = PackProject({project_, out_}, dictionary_);
  ASSERT_TRUE(std::holds_alternative<PackDone>(outcome));
  const PackDone& done = std::get<PackDone>(outcome);
  // The three modules of the fixture and the linked one, which counts as compiled because the link
  // itself is directly in ccscript.
  EXPECT_EQ(done.modules, 4u);
  // Named by the link's path in the project, so the user can tell which folder the copy lacks.
  EXPECT_EQ(done.foldersEnteredBefore, std::vector<fs::path>{"Fonts/up"});
  for (const auto& entry : fs::recursive_directory_iterator(out_)) {
    EXPECT_FALSE(entry.is_symlink()) << entry.path();
  }
  EXPECT_EQ(Decompressed(ReadTextFile(out_ / "ccscript" / "common.ccs"),
                         dictionary_.dictionary.image->bytes),
            ReadTextFile(folder_ / "shared" / "common.ccs"));
  // The compressed text went into the copy. Writing through the link would have changed this
  // shared file outside the project.
  EXPECT_EQ(ReadTextFile(folder_ / "shared" / "common.ccs"), "common:\n  \"@the town\" end\n");
}
#endif

}  // namespace
}  // namespace scriptjobs
