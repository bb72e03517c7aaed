// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptwindow/text_file_save.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "commandline/reporter.h"
#include "gametext/tests/support/temporary_folder.h"
#include "scriptwindow/script_window_words.h"
#include "scriptwindow/tests/faulty_disk_file.h"

namespace scriptwindow {
namespace {

using testsupport::ReadWholeFile;
using testsupport::TemporaryFolder;
using testsupport::WriteWholeFile;

// Exercises SaveTextFile on real files in temporary folders, checking the bytes under the target
// and the names left in the folder. Failures are brought about through the two injected
// parameters: an opener that misbehaves while the new file is created, and a remover that refuses.
// Together the tests hold the rule that the old file survives a failed save and that the result
// names the file at fault.
std::vector<std::uint8_t> Bytes(const std::string& text) {
  return {text.begin(), text.end()};
}

TEST(SaveTextFile, ReplacesTheFileAndLeavesNothingBeside) {
  TemporaryFolder folder;
  const auto target = folder / "out.txt";
  WriteWholeFile(target, Bytes("an older and longer text\n"));
  // Takes the first name a save would try, so the new text has to go through "out.txt.new1" and
  // this file must come out unchanged.
  WriteWholeFile(folder / "out.txt.new", Bytes("someone else's"));
  EXPECT_FALSE(SaveTextFile(target, "[15 01]\n\n").has_value());
  EXPECT_EQ(ReadWholeFile(target), Bytes("[15 01]\n\n"));
  EXPECT_EQ(ReadWholeFile(folder / "out.txt.new"), Bytes("someone else's"));
  EXPECT_EQ(NamesIn(folder.Path()), (std::set<std::string>{"out.txt", "out.txt.new"}));

  // No target beforehand and no text: the save still has to create an empty file.
  EXPECT_FALSE(SaveTextFile(folder / "fresh.txt", "").has_value());
  EXPECT_EQ(ReadWholeFile(folder / "fresh.txt"), Bytes(""));
}

TEST(SaveTextFile, AFailingStepLeavesTheOldFileAsItWas) {
  // Two faults come as errors from a write and a flush; the garbled write is for the read-back to
  // catch.
  for (const Faults faults :
       {Faults{.failingWrite = 1}, Faults{.failingFlush = 1}, Faults{.garbledWrite = true}}) {
    TemporaryFolder folder;
    const auto target = folder / "out.txt";
    WriteWholeFile(target, Bytes("old\n"));
    const auto failed = SaveTextFile(target, "new text\n",
                                     OpenerFaultingIn(gametext::OpenMode::kCreateNew, faults));
    ASSERT_TRUE(failed.has_value());
    EXPECT_EQ(failed->file, folder / "out.txt.new");
    EXPECT_EQ(ReadWholeFile(target), Bytes("old\n"));
    // The target alone remains, so the failed new file was removed again.
    EXPECT_EQ(NamesIn(folder.Path()), (std::set<std::string>{"out.txt"}));
  }
}

// What was written beside and cannot be removed is named, and stays.
TEST(SaveTextFile, ANewFileThatCannotBeRemovedIsNamed) {
  TemporaryFolder folder;
  const auto target = folder / "out.txt";
  WriteWholeFile(target, Bytes("old\n"));
  const auto failed =
      SaveTextFile(target, "new text\n",
                   OpenerFaultingIn(gametext::OpenMode::kCreateNew, Faults{.garbledWrite = true}),
                   [](const std::filesystem::path&) {
                     // Removes nothing and reports a refusal, which is what fills leftBehind.
                     return std::make_error_code(std::errc::permission_denied);
                   });
  ASSERT_TRUE(failed.has_value());
  EXPECT_EQ(failed->leftBehind, folder / "out.txt.new");
  EXPECT_EQ(ReadWholeFile(target), Bytes("old\n"));
  EXPECT_EQ(NamesIn(folder.Path()), (std::set<std::string>{"out.txt", "out.txt.new"}));
  EXPECT_EQ(TextFileFailureWords(*failed),
            commandline::FileFailureWords(folder / "out.txt.new", failed->error) +
                "\rWhat was written of it could not be removed: it is still " +
                commandline::FileNameWords(folder / "out.txt.new") + ".");
}

TEST(SaveTextFile, AFolderThatIsNotThereIsNamed) {
  TemporaryFolder folder;
  // The parent folder is never made, so no new file can be created beside the target.
  const auto failed = SaveTextFile(folder / "missing" / "out.txt", "x");
  ASSERT_TRUE(failed.has_value());
  EXPECT_EQ(failed->error.Number(), ENOENT);
}

}  // namespace
}  // namespace scriptwindow
