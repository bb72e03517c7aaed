// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptwindow/text_file_save.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "gametext/file_replacement.h"
#include "gametext/tests/support/temporary_folder.h"
#include "housewords/file_words.h"
#include "scriptwindow/script_window_words.h"
#include "scriptwindow/tests/faulty_disk_file.h"

namespace scriptwindow {
namespace {

using testsupport::ReadWholeFile;
using testsupport::TemporaryFolder;
using testsupport::WriteWholeFile;

// Checks that saving a text either puts the whole new text in place or leaves the old file as it
// was. SaveTextFile writes a new file beside the target and then replaces the target with it; an
// empty result means success, otherwise the failure tells the file, the error and what could not
// be removed. The tests therefore look at the names in the folder as well as at the contents.
// Contents are compared as bytes, so a changed line ending would show.
std::vector<std::uint8_t> Bytes(const std::string& text) {
  return {text.begin(), text.end()};
}

TEST(SaveTextFile, ReplacesTheFileAndLeavesNothingBeside) {
  TemporaryFolder folder;
  const auto target = folder / "out.txt";
  // The old text is longer than the new one, so a leftover tail would show if the file were merely
  // written over.
  WriteWholeFile(target, Bytes("an older and longer text\n"));
  // A file that already has the plain ".new" name belongs to someone else, so the save must
  // neither use it nor remove it.
  WriteWholeFile(folder / "out.txt.new", Bytes("someone else's"));
  EXPECT_FALSE(SaveTextFile(target, "[15 01]\n\n").has_value());
  EXPECT_EQ(ReadWholeFile(target), Bytes("[15 01]\n\n"));
  EXPECT_EQ(ReadWholeFile(folder / "out.txt.new"), Bytes("someone else's"));
  EXPECT_EQ(NamesIn(folder.Path()), (std::set<std::string>{"out.txt", "out.txt.new"}));

  // A target that does not exist is created, and an empty text gives an empty file rather than
  // none.
  EXPECT_FALSE(SaveTextFile(folder / "fresh.txt", "").has_value());
  EXPECT_EQ(ReadWholeFile(folder / "fresh.txt"), Bytes(""));
}

TEST(SaveTextFile, AFailingStepLeavesTheOldFileAsItWas) {
  // The faults are tried one at a time: a write that fails, a flush that fails and a write that is
  // garbled. The last must count as a failure too, or damaged text would replace the old file.
  for (const Faults faults :
       {Faults{.failingWrite = 1}, Faults{.failingFlush = 1}, Faults{.garbledWrite = true}}) {
    TemporaryFolder folder;
    const auto target = folder / "out.txt";
    WriteWholeFile(target, Bytes("old\n"));
    // The faults strike only files opened as new, which is how the file beside the target is made;
    // the target itself is not touched by them.
    const auto failed = SaveTextFile(target, "new text\n",
                                     OpenerFaultingIn(gametext::OpenMode::kCreateNew, faults));
    ASSERT_TRUE(failed.has_value());
    // The failure names the file the user asked for, not the one beside it where the fault struck.
    EXPECT_EQ(failed->file, target);
    EXPECT_EQ(ReadWholeFile(target), Bytes("old\n"));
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
                     // Stands in for the removal and deletes nothing, so the garbled file is
                     // really still on disk when the result is checked.
                     return std::make_error_code(std::errc::permission_denied);
                   });
  ASSERT_TRUE(failed.has_value());
  ASSERT_TRUE(failed->leftBehind.has_value());
  const std::filesystem::path leftBehind = *failed->leftBehind;
  EXPECT_EQ(leftBehind.parent_path(), folder.Path());
  // Only the start of the name is fixed, so the rest has to be taken from the result.
  EXPECT_TRUE(leftBehind.filename().string().starts_with("out.txt.new-"));
  EXPECT_EQ(ReadWholeFile(target), Bytes("old\n"));
  EXPECT_EQ(NamesIn(folder.Path()),
            (std::set<std::string>{"out.txt", leftBehind.filename().string()}));
  EXPECT_EQ(TextFileFailureWords(*failed),
            housewords::FileFailureWords(target, failed->error) +
                "\rWhat was written of it could not be removed: it is still " +
                housewords::FileNameWords(leftBehind) + ".");
}

TEST(SaveTextFile, AReadOnlyFileIsRefusedAndStaysAsItWas) {
  TemporaryFolder folder;
  const auto target = folder / "out.txt";
  WriteWholeFile(target, Bytes("old\n"));
  std::filesystem::permissions(target,
                               std::filesystem::perms::owner_write |
                                   std::filesystem::perms::group_write |
                                   std::filesystem::perms::others_write,
                               std::filesystem::perm_options::remove);
  const auto failed = SaveTextFile(target, "new text\n");
  // Write permission is given back before the first ASSERT, which could leave the test early,
  // since some systems refuse to delete a read-only file with its folder.
  std::filesystem::permissions(target, std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);
  ASSERT_TRUE(failed.has_value());
  EXPECT_EQ(failed->file, target);
  // On POSIX systems a rename may replace a read-only file when the folder is writable, so the
  // save has to look at the file's permission itself and report this error.
  EXPECT_EQ(failed->error.Number(), gametext::kReadOnlyFileError);
  EXPECT_EQ(ReadWholeFile(target), Bytes("old\n"));
  EXPECT_EQ(NamesIn(folder.Path()), (std::set<std::string>{"out.txt"}));
}

#ifndef _WIN32
TEST(SaveTextFile, AFileThroughALinkIsReplacedWhereTheLinkLeads) {
  TemporaryFolder folder;
  WriteWholeFile(folder / "real.txt", Bytes("old\n"));
  // The link's target is relative and so is resolved from the link's own folder.
  std::filesystem::create_symlink("real.txt", folder / "out.txt");
  EXPECT_FALSE(SaveTextFile(folder / "out.txt", "new text\n").has_value());
  // Replacing the path as given would turn the link into a plain file and leave "real.txt" old, so
  // the link has to be followed first.
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "out.txt"));
  EXPECT_EQ(ReadWholeFile(folder / "real.txt"), Bytes("new text\n"));
  EXPECT_EQ(NamesIn(folder.Path()), (std::set<std::string>{"out.txt", "real.txt"}));
}
#endif

TEST(SaveTextFile, AFolderThatIsNotThereIsNamed) {
  TemporaryFolder folder;
  // The save does not make missing folders; the error of the failed opening is passed on.
  const auto failed = SaveTextFile(folder / "missing" / "out.txt", "x");
  ASSERT_TRUE(failed.has_value());
  EXPECT_EQ(failed->error.Number(), ENOENT);
}

}  // namespace
}  // namespace scriptwindow
