// SPDX-License-Identifier: GPL-3.0-or-later
// check --ccs, run end to end: whether an image holds the dictionary the
// modules name, before and after the compile writes it there.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "compressor/tests/support/ccscript_fixtures.h"
#include "compressor/tests/support/ccscript_rom_writes.h"
#include "gametext/dictionary_fingerprint.h"
#include "gametext/tests/support/memory_byte_file.h"
#include "gametext/tests/support/run_program.h"
#include "gametext/tests/support/smc_image_builder.h"
#include "gametext/tests/support/temporary_folder.h"
#include "housewords/file_words.h"
#include "scriptjobs/dictionary_module.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ProgramRun;
using testsupport::RunProgram;
using testsupport::SmcImageBuilder;
using testsupport::TemporaryFolder;

// Runs the program from outside, so exit codes and messages are checked as a build script would
// meet them.
ProgramRun Tarvex(const std::vector<std::string>& arguments) {
  return RunProgram(TARVEX_CLI_PATH, arguments, "");
}

// Creates missing parent folders, which the fixture needs for its nested "sub" folder, and writes
// in binary so line ends stay as given.
fs::path WriteText(const fs::path& path, std::string_view text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

// Passes the length explicitly, so zero bytes inside the image are written like any others. Unlike
// WriteText it makes no folders: the parent must exist already.
fs::path WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return path;
}

SmcImageBuilder Base() {
  return SmcImageBuilder().EntryText(3, " the").EntryText(4, "ou ").EntryText(5, "ing");
}

// Takes the dictionary out of a whole image held in memory, both for fingerprints and for the text
// of a dictionary module.
gametext::DictionaryBytes BytesOf(const std::vector<std::uint8_t>& image) {
  testsupport::MemoryByteFile file(image);
  return gametext::ReadDictionaryBytes(file);
}

// Spells a dictionary as the messages do, the word and then its fingerprint, so the expected
// sentences below can be put together from images.
std::string Named(const SmcImageBuilder& image) {
  return "dictionary " + gametext::FingerprintText(gametext::FingerprintOf(BytesOf(image.Build())));
}

// Holds two images and a folder of three modules compressed with the first. The temporary folder
// is declared first because the members after it write into it as they are initialised, and it
// must outlive them.
struct Fixture {
  TemporaryFolder folder;
  fs::path base = Base().WriteTo(folder / "base.smc");
  // The game's own dictionary, as a base ROM that was never given it.
  fs::path other = SmcImageBuilder(Base())
                       .EntryText(3, " thf")
                       .EntryText(700, "e7x")
                       .WriteTo(folder / "other.smc");
  fs::path packed = folder / "packed";

  // The body runs after the member initialisers, so the base image is already on disk when
  // compress needs it. A constructor cannot use ASSERT, which returns from its function, so a
  // failed run is recorded and the test goes on.
  Fixture() {
    WriteText(folder / "m" / "hello.ccs", testsupport::kCcsWindowsLines);
    WriteText(folder / "m" / "shop.ccs", testsupport::kCcsShop);
    // Lies one folder deeper, so the counts of three also show that modules in subfolders are
    // found.
    WriteText(folder / "m" / "sub" / "inn.ccs", testsupport::kCcsInn);
    const ProgramRun run = Tarvex({"compress", "--ccs", "--rom", base.string(), "--out",
                                   packed.string(), (folder / "m").string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
  }
  // Builds the arguments only. Each test runs them itself, with the image it wants compared
  // against the packed modules.
  std::vector<std::string> Check(const fs::path& image) const {
    return {"check", "--ccs", "--rom", image.string(), packed.string()};
  }
};

TEST(CheckCommand, SaysWhenTheImageHoldsTheModulesDictionary) {
  // Checks the image the modules were compressed with, first alone and then with a module added
  // that names no dictionary.
  Fixture fixture;
  const ProgramRun held = Tarvex(fixture.Check(fixture.base));
  EXPECT_EQ(held.exitCode, 0) << held.err;
  EXPECT_EQ(held.out, housewords::FileNameWords(fixture.base) + " holds " + Named(Base()) +
                          ", the one the 3 modules name.\n");
  EXPECT_EQ(held.err, "");

  // The plain module is not counted among the three and does not make the check fail; it is
  // mentioned in a second sentence.
  WriteText(fixture.packed / "plain.ccs", "\"@Hi\" end\n");
  const ProgramRun withPlain = Tarvex(fixture.Check(fixture.base));
  EXPECT_EQ(withPlain.exitCode, 0) << withPlain.err;
  EXPECT_TRUE(
      withPlain.out.ends_with(", the one the 3 modules name. 1 module names no "
                              "dictionary.\n"))
      << withPlain.out;
}

TEST(CheckCommand, NamesTheModulesWhoseDictionaryTheImageDoesNotHold) {
  Fixture fixture;
  // Repeats the changes of the fixture's other image, which keeps only its path, to work out the
  // fingerprint expected for it.
  const SmcImageBuilder otherImage =
      SmcImageBuilder(Base()).EntryText(3, " thf").EntryText(700, "e7x");
  const ProgramRun notHeld = Tarvex(fixture.Check(fixture.other));
  EXPECT_EQ(notHeld.exitCode, 1);
  EXPECT_EQ(notHeld.out, "");
  // Three modules are few enough to be listed in full, with the one in the subfolder last. The
  // sentence goes to standard error, and standard output stays empty.
  EXPECT_EQ(notHeld.err, "tarvex-cli: " + housewords::FileNameWords(fixture.other) + " holds " +
                             Named(otherImage) + ", but 3 modules name " + Named(Base()) + ": " +
                             housewords::FileNameWords(fixture.packed / "hello.ccs") + ", " +
                             housewords::FileNameWords(fixture.packed / "shop.ccs") + " and " +
                             housewords::FileNameWords(fixture.packed / "sub" / "inn.ccs") + ".\n");
}

// With the dictionary module among them, check names the first entry that
// differs; once the compile has written the module's dictionary into the
// image, the image holds it.
TEST(CheckCommand, ADictionaryModuleTellsTheEntryAndItsWriteMakesTheImageHoldIt) {
  Fixture fixture;
  const std::vector<std::uint8_t> baseImage = Base().Build();
  // Writes the text of a module that installs the base image's dictionary, the same one the three
  // compressed modules name.
  const std::string module = scriptjobs::DictionaryModuleText(
      BytesOf(baseImage),
      {"tarvex-cli", "base.smc", gametext::FingerprintOf(BytesOf(baseImage)), std::nullopt});
  WriteText(fixture.packed / "dictionary.ccs", module);

  const ProgramRun before = Tarvex(fixture.Check(fixture.other));
  EXPECT_EQ(before.exitCode, 1);
  // The dictionary module counts as one that names a dictionary, so three modules become four.
  EXPECT_NE(before.err.find("but 4 modules name " + Named(Base()) + ": "), std::string::npos)
      << before.err;
  // With four modules the list is cut short and ends in a count. Entry 3 is reported and not entry
  // 700, which differs as well. The texts " thf" and " the" share their first three bytes and
  // differ in the last, 96 against 95.
  EXPECT_TRUE(
      before.err.ends_with(" and 1 more. The first entry that differs is [15 03]: [50 A4 "
                           "98 96] in the image, [50 A4 98 95] in theirs.\n"))
      << before.err;

  // Compiles the module into the writes it makes to a ROM, so the test can apply them without a
  // whole build.
  const auto writes = testsupport::CompileCcsRomWrites(module);
  ASSERT_TRUE(writes.has_value());
  // The extra brackets round the first iterator below keep the vector from being read as the
  // declaration of a function.
  std::ifstream in(fixture.other, std::ios::binary);
  std::vector<std::uint8_t> otherImage((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
  const auto compiled =
      testsupport::ImageWithRomWrites(otherImage, gametext::RomForm::kSmc, *writes);
  ASSERT_TRUE(compiled.has_value());
  // Goes to a new file, so the image that failed the check stays as it was and the two results can
  // be set side by side.
  const fs::path built = WriteBytes(fixture.folder / "built.smc", *compiled);
  const ProgramRun after = Tarvex(fixture.Check(built));
  EXPECT_EQ(after.exitCode, 0) << after.err;
  // The fingerprint is now the base one, so the writes must have restored both changed entries,
  // not only the one the message named.
  EXPECT_EQ(after.out, housewords::FileNameWords(built) + " holds " + Named(Base()) +
                           ", the one the 4 modules name.\n");
}

TEST(CheckCommand, WhatCannotBeCheckedIsExitOne) {
  const struct {
    const char* what;
    const char* module;
    const char* words;
  } cases[] = {
      {"no module names a dictionary", "\"@Hi\" end\n",
       "tarvex-cli: None of the 1 module names a dictionary, so there is nothing to check "},
      {"the built-in dictionary", "// Compressed by tarvex-cli, greedy, the built-in dictionary\n",
       "tarvex-cli: 1 module names the built-in dictionary, which has no fingerprint to check an "
       "image against: "},
      {"a broken line", "// Compressed by tarvex-cli, dictionary 0\n",
       ":1: The first line begins as the line naming "},
      {"a broken dictionary module",
       "// Installs dictionary 0000000000000001\nROM[0xC8BC3C] = \"[00]\"\n",
       ":2: The module names the dictionary it installs but does not read as "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new folder for each case, so a module from one case cannot be read in the next.
    TemporaryFolder folder;
    const fs::path base = Base().WriteTo(folder / "base.smc");
    const fs::path module = WriteText(folder / "m" / "a.ccs", c.module);
    const ProgramRun run = Tarvex({"check", "--ccs", "--rom", base.string(), module.string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(c.words), std::string::npos) << run.err;
  }
}

TEST(CheckCommand, NeedsModulesAndAnImage) {
  // A wrong command line gives exit code 2, where a failed check gives 1, so a script can tell
  // them apart. The names a.smc, a.tbl and m belong to no files the test makes: the complaint has
  // to be about the arguments. A table file does not stand in for the image.
  const struct {
    std::vector<std::string> arguments;
    const char* words;
  } cases[] = {
      {{"check", "--rom", "a.smc", "m"}, "check needs --ccs"},
      {{"check", "--ccs", "m"}, "check needs --rom"},
      {{"check", "--ccs", "--table", "a.tbl", "m"}, "check needs --rom"},
      {{"check", "--ccs", "--rom", "a.smc"}, "check --ccs needs modules"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    const ProgramRun run = Tarvex(c.arguments);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.starts_with(std::string("tarvex-cli: ") + c.words)) << run.err;
  }
}

}  // namespace
