// SPDX-License-Identifier: GPL-3.0-or-later
// tarvex-cli pack run end to end: what it says, its exit status, and that a
// refused pack writes nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "compressor/tests/support/ccscript_fixtures.h"
#include "compressor/tests/support/ccscript_rom_writes.h"
#include "gametext/tests/support/run_program.h"
#include "gametext/tests/support/smc_image_builder.h"
#include "gametext/tests/support/temporary_folder.h"
#include "housewords/file_words.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ProgramRun;
using testsupport::ReadTextFile;
using testsupport::ReadWholeFile;
using testsupport::RunProgram;
using testsupport::TemporaryFolder;
using testsupport::WriteTextFile;

// Runs pack on a small project built by Fixture and checks messages, exit status and files. The
// tests of --fit and --proposal reach the same dictionary by two routes: pack writes a dictionary
// module, whose ROM writes are laid over the untouched image, while vesplin-cli apply changes a
// copy of that image, and the two results must be equal byte for byte. That comparison needs the
// base image to stay as it was, so its bytes are read before pack runs and compared again after
// it. The last tests cover refusals, where the sign of success is that the build folder never
// comes to be.
ProgramRun Tarvex(const std::vector<std::string>& arguments) {
  return RunProgram(TARVEX_CLI_PATH, arguments, "");
}

// The order of the fields matters: `folder` comes first because the initializers of the others
// build their paths from it, and it is destroyed after them.
struct Fixture {
  TemporaryFolder folder;
  fs::path image = testsupport::SmcImageBuilder().EntryText(1, "the ").EntryText(2, "you").WriteTo(
      folder / "base.smc");
  // A project with one module directly in ccscript and one in a subfolder, since pack compresses
  // the first and copies the second unchanged.
  fs::path project = folder / "MyProject";
  // Only a path: neither `build` nor the folder in it is created here, so a test can take a
  // missing `build` as proof that nothing was written.
  fs::path out = folder / "build" / "MyProject";

  Fixture() {
    WriteTextFile(project / "Project.snake", "name: test\n");
    WriteTextFile(project / "ccscript" / "shop.ccs", testsupport::kCcsShop);
    WriteTextFile(project / "ccscript" / "lib" / "hello.ccs", testsupport::kCcsWindowsLines);
    WriteTextFile(project / "text_misc.yml", "the: you\n");
  }
};

TEST(PackCommand, SaysWhatItDidAndTheNextStep) {
  Fixture f;
  const ProgramRun run =
      Tarvex({"pack", "--rom", f.image.string(), f.project.string(), f.out.string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "");
  const std::string out = housewords::FileNameWords(f.out);
  // The pieces break off where the message holds a figure or a dictionary name that this test
  // leaves open. Each is searched for by itself, so their order in the output is not checked.
  const std::vector<std::string> lines = {
      "tarvex-cli: Packed " + housewords::FileNameWords(f.project) + " into " + out +
          ": 1 module compressed, its text ",
      " other files copied as they are.\n",
      "tarvex-cli: The dictionary is the image's own (base.smc, dictionary ",
      "). " + housewords::FileNameWords(f.out / "ccscript" / "dictionary.ccs") +
          " installs it at every compile.\n",
      "tarvex-cli: Not compiled by CoilSnake, being in a subfolder of ccscript, and copied "
      "unchanged: " +
          housewords::FileNameWords(fs::path("ccscript") / "lib" / "hello.ccs") + ".\n",
      "tarvex-cli: Compile " + out + " with CoilSnake, with the base ROM you always use.\n",
  };
  for (const std::string& line : lines) {
    EXPECT_NE(run.err.find(line), std::string::npos) << line << "\n" << run.err;
  }
  // The warning about text that will read differently belongs to a changed dictionary, as the test
  // of --fit expects it; with the image's own dictionary it must not appear.
  EXPECT_EQ(run.err.find("read differently"), std::string::npos);
  EXPECT_TRUE(fs::exists(f.out / "ccscript" / "dictionary.ccs"));
  EXPECT_TRUE(fs::exists(f.out / "ccscript" / "lib" / "hello.ccs"));

  // The copy decompresses through its own dictionary module to the project.
  const ProgramRun back =
      Tarvex({"decompress", "--ccs", "--out", (f.folder / "back").string(), f.out.string()});
  ASSERT_EQ(back.exitCode, 0) << back.err;
  EXPECT_EQ(ReadTextFile(f.folder / "back" / "shop.ccs"), testsupport::kCcsShop);
  // decompress was given no --rom and reads the entries from dictionary.ccs, but does not write
  // that module out among the results.
  EXPECT_FALSE(fs::exists(f.folder / "back" / "dictionary.ccs"));
}

// With --fit, the dictionary module installs exactly what `fit --ccs` and
// `vesplin-cli apply` would write into the image, and the modules come back
// through it as they were; the image itself is never written.
TEST(PackCommand, FitInstallsWhatFitAndApplyWouldWrite) {
  // Without --keep the fit changes entry [15 01]; with it, it may not.
  for (const std::vector<std::string>& keep :
       {std::vector<std::string>{}, std::vector<std::string>{"--keep", "[15 01]"}}) {
    SCOPED_TRACE(keep.empty() ? "no entry kept" : "[15 01] kept");
    Fixture f;
    // Read before pack runs: these bytes show afterwards that the image was not written, and are
    // the base on which the module's writes are laid.
    const auto baseBytes = ReadWholeFile(f.image);
    std::vector<std::string> packWords{"pack", "--fit", "--rom", f.image.string()};
    packWords.insert(packWords.end(), keep.begin(), keep.end());
    packWords.push_back(f.project.string());
    packWords.push_back(f.out.string());
    const ProgramRun run = Tarvex(packWords);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadWholeFile(f.image), baseBytes);
    // One module, though the project has two .ccs files: lib/hello.ccs is in a subfolder and is
    // not counted.
    EXPECT_NE(run.err.find("tarvex-cli: Fitted to 1 modules, "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("The dictionary is a proposal: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("will read differently; only a full decompile of the script avoids it."),
              std::string::npos)
        << run.err;

    const fs::path proposal = f.folder / "fit.txt";
    // The same --keep words must go to fit as went to pack, or the two would work out different
    // proposals and the images below could not match.
    std::vector<std::string> fitWords{"fit", "--ccs", "--rom", f.image.string()};
    fitWords.insert(fitWords.end(), keep.begin(), keep.end());
    fitWords.push_back(f.project.string());
    const ProgramRun fit = Tarvex(fitWords);
    ASSERT_EQ(fit.exitCode, 0) << fit.err;
    // Both sides are truth values. Without --keep the right side is false, so the code must be in
    // the proposal; with --keep it is true, so the code must be missing from it.
    EXPECT_EQ(fit.out.find("[15 01]") == std::string::npos, !keep.empty()) << fit.out;
    WriteTextFile(proposal, fit.out);
    const fs::path fitted = f.folder / "fitted.smc";
    // apply writes into the image it is given, so it gets a copy and the base image stays as the
    // start of the other route.
    fs::copy_file(f.image, fitted);
    const ProgramRun apply =
        RunProgram(VESPLIN_CLI_PATH, {"apply", fitted.string(), proposal.string()}, "");
    ASSERT_EQ(apply.exitCode, 0) << apply.err;

    const auto writes =
        testsupport::CompileCcsRomWrites(ReadTextFile(f.out / "ccscript" / "dictionary.ccs"));
    ASSERT_TRUE(writes.has_value());
    const auto compiled =
        testsupport::ImageWithRomWrites(baseBytes, gametext::RomForm::kSmc, *writes);
    ASSERT_TRUE(compiled.has_value());
    // Whole images are compared, so a write too many or in the wrong place fails as surely as a
    // missing one.
    EXPECT_EQ(*compiled, ReadWholeFile(fitted));

    const fs::path back = f.folder / "back";
    const ProgramRun decompressed =
        Tarvex({"decompress", "--ccs", "--rom", fitted.string(), "--out", back.string(),
                (f.out / "ccscript" / "shop.ccs").string()});
    // Here the entries come from the fitted image through --rom, and only shop.ccs is passed. The
    // compressed module must therefore suit the image apply made, not just the dictionary module
    // packed with it.
    ASSERT_EQ(decompressed.exitCode, 0) << decompressed.err;
    EXPECT_EQ(ReadTextFile(back / "shop.ccs"), testsupport::kCcsShop);
  }
}

// --proposal reads a list or a table as apply reads it, and the dictionary
// module installs what apply would write.
TEST(PackCommand, ProposalInstallsWhatApplyWouldWrite) {
  for (const bool asTable : {false, true}) {
    SCOPED_TRACE(asTable ? "a table" : "a list");
    Fixture f;
    const auto baseBytes = ReadWholeFile(f.image);
    std::vector<std::string> fitWords{"fit", "--ccs", "--rom", f.image.string(),
                                      f.project.string()};
    // Inserted at index 1, right behind the command word: fit --as-table --ccs and so on.
    if (asTable) {
      fitWords.insert(fitWords.begin() + 1, "--as-table");
    }
    const ProgramRun fit = Tarvex(fitWords);
    ASSERT_EQ(fit.exitCode, 0) << fit.err;
    const fs::path proposal = WriteTextFile(f.folder / (asTable ? "fit.tbl" : "fit.txt"), fit.out);
    const ProgramRun run = Tarvex({"pack", "--rom", f.image.string(), "--proposal",
                                   proposal.string(), f.project.string(), f.out.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("The dictionary is a proposal: "), std::string::npos) << run.err;
    // Checked before the image is copied for apply, so both routes are known to start from the
    // same bytes.
    EXPECT_EQ(ReadWholeFile(f.image), baseBytes);

    const fs::path applied = f.folder / "applied.smc";
    fs::copy_file(f.image, applied);
    const ProgramRun apply =
        RunProgram(VESPLIN_CLI_PATH, {"apply", applied.string(), proposal.string()}, "");
    ASSERT_EQ(apply.exitCode, 0) << apply.err;
    const auto writes =
        testsupport::CompileCcsRomWrites(ReadTextFile(f.out / "ccscript" / "dictionary.ccs"));
    ASSERT_TRUE(writes.has_value());
    const auto compiled =
        testsupport::ImageWithRomWrites(baseBytes, gametext::RomForm::kSmc, *writes);
    ASSERT_TRUE(compiled.has_value());
    EXPECT_EQ(*compiled, ReadWholeFile(applied));
  }
}

// A proposal apply would refuse is refused in apply's words, and nothing is
// written.
TEST(PackCommand, AProposalApplyRefusesIsRefusedInItsWords) {
  Fixture f;
  // 27 characters for [15 01], the entry that Fixture filled with the four characters of "the ".
  const fs::path proposal =
      WriteTextFile(f.folder / "long.txt", "[15 01]\t\"far too long for this entry\"\n");
  const ProgramRun run = Tarvex({"pack", "--rom", f.image.string(), "--proposal", proposal.string(),
                                 f.project.string(), f.out.string()});
  EXPECT_EQ(run.exitCode, 1);
  const ProgramRun apply =
      RunProgram(VESPLIN_CLI_PATH, {"apply", f.image.string(), proposal.string()}, "");
  // Without a refusal by apply there would be no words to compare with, so the test ends here if
  // it succeeds.
  ASSERT_EQ(apply.exitCode, 1);
  // Line for line apply's words, behind tarvex-cli's name.
  std::string said = apply.err;
  // The name with its colon and blank is 13 characters long. The search resumes where the last
  // replacement begins, and the loop ends because the new text does not contain the old.
  for (std::size_t at = 0; (at = said.find("vesplin-cli: ", at)) != std::string::npos;) {
    said.replace(at, 13, "tarvex-cli: ");
  }
  EXPECT_EQ(run.err, said);
  EXPECT_FALSE(fs::exists(f.folder / "build"));
}

TEST(PackCommand, MistakesAreRefusedWithoutWritingAnything) {
  Fixture f;
  // A folder that holds something but no Project.snake; it serves below both as a copy folder that
  // is not empty and as a project that is none.
  WriteTextFile(f.folder / "full" / "keep.txt", "mine");
  const std::string rom = f.image.string();
  const std::string project = f.project.string();
  const std::string out = f.out.string();
  // Mistakes in the arguments or in the folders they name give status 2; the image that does not
  // exist gives 1. `said` is only a part of the message, enough to tell which check refused.
  const struct {
    std::vector<std::string> arguments;
    int exitCode;
    std::string said;
  } cases[] = {
      {{"pack", project, out}, 2, "pack needs --rom"},
      {{"pack", "--rom", rom, project},
       2,
       "pack takes a project folder and the folder of its copy"},
      {{"pack", "--rom", rom, "--json", project, out}, 2, "--json does not go with pack"},
      {{"pack", "--rom", rom, "--out", out, project, out}, 2, "--out does not go with pack"},
      {{"pack", "--rom", rom, "--thorough", project, out},
       2,
       "--keep, --threads and --thorough go with pack --fit"},
      {{"pack", "--rom", rom, "--fit", "--keep", "15 01,nonsense", project, out},
       2,
       "--keep: \"nonsense\" is not a dictionary code such as [15 01]."},
      {{"compress", "--fit", "text"}, 2, "--fit and --proposal go with pack"},
      {{"pack", "--rom", rom, "--fit", "--proposal", "fit.txt", project, out},
       2,
       "--proposal and --fit do not go together"},
      {{"pack", "--rom", rom, project, (f.folder / "full").string()},
       2,
       "is a folder that holds something: give a new folder or an empty one. Nothing was "
       "written."},
      {{"pack", "--rom", rom, project, (f.project / "out").string()}, 2, "lies inside the project"},
      {{"pack", "--rom", rom, (f.folder / "full").string(), out},
       2,
       "is not a CoilSnake project: it holds no Project.snake."},
      {{"pack", "--rom", (f.folder / "none.smc").string(), project, out}, 1, "none.smc"},
  };
  // One Fixture serves all cases, which works only as long as each refusal leaves the folders
  // alone.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.said);
    const ProgramRun run = Tarvex(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(f.folder / "build"));
    // The case that puts the copy inside the project would write here and not under `build`.
    EXPECT_FALSE(fs::exists(f.project / "out"));
  }
}

}  // namespace
