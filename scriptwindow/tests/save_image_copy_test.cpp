// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptwindow/save_image_copy.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "gametext/tests/support/same_bytes_assertion.h"
#include "gametext/tests/support/smc_image_builder.h"
#include "gametext/tests/support/temporary_folder.h"
#include "scriptwindow/tests/faulty_disk_file.h"

namespace scriptwindow {
namespace {

using testsupport::ReadWholeFile;
using testsupport::SameBytes;
using testsupport::SmcImageBuilder;
using testsupport::TemporaryFolder;
using testsupport::WriteWholeFile;

// Checks that an image is copied under the first free backup name, byte for byte, and that a
// failed copy names its step, file and system error. Each test works in its own temporary folder
// and compares files and folder names afterwards. Openers passed to SaveImageCopy bring about what
// a real disk seldom does on demand: a name taken at the last moment, a full disk, a byte changed
// unnoticed, a folder that takes no new file. Those faults meet only files opened as new, so the
// image itself stays readable.
TEST(SaveImageCopy, NamesAreTakenInTurnAndNoFileThereIsTouched) {
  const struct {
    std::vector<std::string> existing;
    // The first gap is taken, not the number after the highest: with only game.smc.1.bak there,
    // the copy is game.smc.bak.
    std::string expected;
  } cases[] = {
      {{}, "game.smc.bak"},
      {{"game.smc.bak"}, "game.smc.1.bak"},
      {{"game.smc.bak", "game.smc.1.bak"}, "game.smc.2.bak"},
      {{"game.smc.1.bak"}, "game.smc.bak"},
      {{"game.bak", "game.smc.bak.bak"}, "game.smc.bak"},
  };
  for (const auto& c : cases) {
    TemporaryFolder folder;
    const auto image = SmcImageBuilder().WriteTo(folder / "game.smc");
    std::vector<std::vector<std::uint8_t>> before;
    for (std::size_t at = 0; at < c.existing.size(); ++at) {
      // The first byte is the file's place in the list, so two files that changed places would be
      // noticed as well as one overwritten.
      before.push_back({static_cast<std::uint8_t>(at), 0xAB});
      WriteWholeFile(folder / c.existing[at], before.back());
    }

    const ImageCopyOutcome outcome = SaveImageCopy(image);

    ASSERT_TRUE(std::holds_alternative<ImageCopySaved>(outcome)) << c.expected;
    EXPECT_EQ(std::get<ImageCopySaved>(outcome).copy, folder / c.expected);
    EXPECT_TRUE(SameBytes(ReadWholeFile(image), ReadWholeFile(folder / c.expected)));
    for (std::size_t at = 0; at < c.existing.size(); ++at) {
      EXPECT_EQ(ReadWholeFile(folder / c.existing[at]), before[at]) << c.existing[at];
    }
    // The two more are the image and its copy: with two files there before, four names are
    // expected.
    EXPECT_EQ(NamesIn(folder.Path()).size(), c.existing.size() + 2) << c.expected;
  }
}

TEST(SaveImageCopy, AFileAppearingUnderTheNameMeanwhileIsKeptAndTheNextNameTaken) {
  TemporaryFolder folder;
  const auto image = SmcImageBuilder().WriteTo(folder / "game.smc");
  const std::vector<std::uint8_t> theirs{1, 2, 3};
  // The other file is written just before the real open, which then finds the name taken. A look
  // at the folder beforehand could not notice this; only creating the file as new does, and the
  // next name passes through untouched.
  const gametext::ByteFileOpener racing = [&](const std::filesystem::path& path,
                                              gametext::OpenMode mode) {
    if (mode == gametext::OpenMode::kCreateNew && path == folder / "game.smc.bak") {
      WriteWholeFile(path, theirs);
    }
    return gametext::OpenByteFile(path, mode);
  };

  const ImageCopyOutcome outcome = SaveImageCopy(image, racing);

  ASSERT_TRUE(std::holds_alternative<ImageCopySaved>(outcome));
  EXPECT_EQ(std::get<ImageCopySaved>(outcome).copy, folder / "game.smc.1.bak");
  EXPECT_EQ(ReadWholeFile(folder / "game.smc.bak"), theirs);
  EXPECT_TRUE(SameBytes(ReadWholeFile(image), ReadWholeFile(folder / "game.smc.1.bak")));
}

TEST(SaveImageCopy, AFailureLeavesNoCopyAndSaysWhichFileFailedAndWhy) {
  using Step = ImageCopyRefused::Step;
  const struct {
    std::string name;
    Faults faults;
    Step step;
    // No number is expected for the changed byte, because that write reports success; only
    // comparing the finished copy with the image brings it to light.
    std::optional<int> error;
  } cases[] = {
      {"the first write", {.failingWrite = 1}, Step::kWriteCopy, ENOSPC},
      {"a later write", {.failingWrite = 4}, Step::kWriteCopy, ENOSPC},
      {"the flush", {.failingFlush = 1}, Step::kWriteCopy, ENOSPC},
      {"a byte changed on the way", {.garbledWrite = true}, Step::kCheckCopy, std::nullopt},
  };
  for (const auto& c : cases) {
    TemporaryFolder folder;
    const auto image = SmcImageBuilder().Form(gametext::RomForm::kSmc).WriteTo(folder / "g.smc");
    const std::vector<std::uint8_t> imageBefore = ReadWholeFile(image);
    // The case of the fourth write needs an image that takes at least four. A smaller one would
    // never meet the fault, and the copy would succeed.
    ASSERT_GT(imageBefore.size(), 4u * 0x10000) << "the image takes more than four writes";

    const ImageCopyOutcome outcome =
        SaveImageCopy(image, OpenerFaultingIn(gametext::OpenMode::kCreateNew, c.faults));

    ASSERT_TRUE(std::holds_alternative<ImageCopyRefused>(outcome)) << c.name;
    const auto& refused = std::get<ImageCopyRefused>(outcome);
    EXPECT_EQ(refused.step, c.step) << c.name;
    EXPECT_EQ(refused.file, folder / "g.smc.bak") << c.name;
    // Brings the error down to an optional number, so that a failure without a system error
    // compares as nullopt in the same line.
    EXPECT_EQ(refused.error ? std::optional(refused.error->Number()) : std::nullopt, c.error)
        << c.name;
    // A value here would name a partial copy that could not be removed; in these cases the removal
    // works, as the folder's names confirm.
    EXPECT_EQ(refused.partialCopyLeft, std::nullopt) << c.name;
    EXPECT_EQ(NamesIn(folder.Path()), std::set<std::string>{"g.smc"}) << c.name;
    EXPECT_TRUE(SameBytes(imageBefore, ReadWholeFile(image))) << c.name;
  }
}

TEST(SaveImageCopy, AnImageThatCannotBeReadOrACopyThatCannotBeCreatedIsRefusedBeforeAnyCopy) {
  TemporaryFolder folder;
  const ImageCopyOutcome missing = SaveImageCopy(folder / "gone.smc");
  ASSERT_TRUE(std::holds_alternative<ImageCopyRefused>(missing));
  EXPECT_EQ(std::get<ImageCopyRefused>(missing).step, ImageCopyRefused::Step::kReadImage);
  EXPECT_EQ(std::get<ImageCopyRefused>(missing).file, folder / "gone.smc");
  EXPECT_EQ(std::get<ImageCopyRefused>(missing).error->Number(), ENOENT);

  const auto image = SmcImageBuilder().WriteTo(folder / "game.smc");
  // Reading still works, so the refusal comes at creating the copy. Unlike a name already taken, a
  // denied permission does not lead on to the next name: game.smc.bak is the file reported.
  const gametext::ByteFileOpener closedFolder = [](const std::filesystem::path& path,
                                                   gametext::OpenMode mode) {
    if (mode == gametext::OpenMode::kCreateNew) {
      gametext::ThrowSystemError(EACCES);
    }
    return gametext::OpenByteFile(path, mode);
  };
  const ImageCopyOutcome refused = SaveImageCopy(image, closedFolder);
  ASSERT_TRUE(std::holds_alternative<ImageCopyRefused>(refused));
  EXPECT_EQ(std::get<ImageCopyRefused>(refused).step, ImageCopyRefused::Step::kCreateCopy);
  EXPECT_EQ(std::get<ImageCopyRefused>(refused).file, folder / "game.smc.bak");
  EXPECT_EQ(std::get<ImageCopyRefused>(refused).error->Number(), EACCES);
  EXPECT_EQ(NamesIn(folder.Path()), std::set<std::string>{"game.smc"});
}

TEST(SaveImageCopy, WhenEveryNameIsTakenTheCopyIsRefused) {
  TemporaryFolder folder;
  const auto image = SmcImageBuilder().WriteTo(folder / "g.smc");
  // Fills the names from 0 up to the last one that may be tried, using the same CopyName as the
  // code under test. The refusal then reports that last name, g.smc.999.bak, with the error of a
  // file that exists.
  for (std::size_t n = 0; n < kCopyNames; ++n) {
    WriteWholeFile(CopyName(image, n), {});
  }
  const ImageCopyOutcome outcome = SaveImageCopy(image);
  ASSERT_TRUE(std::holds_alternative<ImageCopyRefused>(outcome));
  EXPECT_EQ(std::get<ImageCopyRefused>(outcome).step, ImageCopyRefused::Step::kCreateCopy);
  EXPECT_EQ(std::get<ImageCopyRefused>(outcome).file, folder / "g.smc.999.bak");
  EXPECT_EQ(std::get<ImageCopyRefused>(outcome).error->Number(), EEXIST);
}

}  // namespace
}  // namespace scriptwindow
