// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "gametext/tests/support/temporary_folder.h"
#include "housewords/file_words.h"
#include "scriptjobs/ccs_module_files.h"

namespace scriptjobs {
namespace {

namespace fs = std::filesystem;
using Kind = CcsModuleFilesRefusal::Kind;
using testsupport::TemporaryFolder;

// Makes an empty file, with the folders above it, and returns its path so that a test can name the
// file as it creates it. Empty is enough here: these tests are about where modules are found, not
// what they say.
fs::path Write(const fs::path& path) {
  fs::create_directories(path.parent_path());
  testsupport::WriteWholeFile(path, {});
  return path;
}

// Links need a privilege on Windows that a test may lack.
bool Linked(const fs::path& target, const fs::path& link) {
  // With an error code a failed link gives false instead of throwing, and the caller can skip its
  // test. The target has to exist already: Windows keeps links to folders and to files apart, and
  // a missing target would be taken for a file.
  std::error_code error;
  if (fs::is_directory(target)) {
    fs::create_directory_symlink(target, link, error);
  } else {
    fs::create_symlink(target, link, error);
  }
  return !error;
}

// The relative paths of the modules found, in the order found. A refusal is reported as a failure
// with its message and gives an empty list, as an ASSERT cannot be used in a function that returns
// a value.
std::vector<fs::path> RelativePaths(const std::vector<fs::path>& given,
                                    const FolderLister& listFolder = ListFolderOnDisk) {
  const auto found = FindCcsModuleFiles(given, listFolder);
  if (const auto* refusal = std::get_if<CcsModuleFilesRefusal>(&found)) {
    ADD_FAILURE() << CcsModuleFilesMessage(*refusal);
    return {};
  }
  std::vector<fs::path> relative;
  for (const CcsModuleFile& module : std::get<std::vector<CcsModuleFile>>(found)) {
    // Forward slashes on every platform, so that the tests can write "away/e.ccs".
    relative.push_back(module.relative.generic_string());
  }
  return relative;
}

TEST(CcsModuleWalk, LinkedFoldersAreWalkedAndALoopOnlyOnce) {
  TemporaryFolder folder;
  Write(folder / "m" / "a.ccs");
  Write(folder / "m" / "real" / "r.ccs");
  Write(folder / "elsewhere" / "e.ccs");
  // Three kinds of link: "away" leads out of the tree, so its module is found under the link's
  // name; "up" leads back to the top and would go round for ever if followed each time; "into" is
  // a second way to "real" and sorts before it, so a walk that simply took the first way would
  // call the module into/r.ccs.
  if (!Linked(folder / "elsewhere", folder / "m" / "away") ||
      !Linked(folder / "m", folder / "m" / "real" / "up") ||
      !Linked(folder / "m" / "real", folder / "m" / "into")) {
    GTEST_SKIP() << "links cannot be made here";
  }
  // "into" leads to a folder of the tree itself: its modules keep the names
  // they have there, however the links sort.
  EXPECT_EQ(RelativePaths({folder / "m"}),
            (std::vector<fs::path>{"a.ccs", "away/e.ccs", "real/r.ccs"}));
}

TEST(CcsModuleWalk, OneFileUnderTwoNamesIsRefusedNamingBoth) {
  TemporaryFolder folder;
  const fs::path a = Write(folder / "m" / "a.ccs");
  const fs::path hard = folder / "m" / "hard.ccs";
  const fs::path loose = Write(folder / "n" / "b.ccs");
  const fs::path hardOutside = folder / "n" / "c.ccs";
  std::error_code linking;
  fs::create_hard_link(a, hard, linking);
  // The second link is tried only if the first was made, because a success clears the error code
  // and would hide the earlier failure.
  if (!linking) {
    fs::create_hard_link(loose, hardOutside, linking);
  }
  if (linking) {
    GTEST_SKIP() << "hard links cannot be made here: " << linking.message();
  }
  // The later path comes first in the refusal and the earlier one second, while the message names
  // them in the order met. Two different spellings are said to be one file, even when they differ
  // only by "m/.."; the same spelling twice is named once, as "is given twice".
  const struct {
    std::vector<fs::path> paths;
    CcsModuleFilesRefusal refusal;
    std::string said;
  } cases[] = {
      {{folder / "m"},
       {Kind::kReachedTwice, hard, a},
       " and " + housewords::FileNameWords(hard) + " are one file reached twice: "},
      {{loose, hardOutside},
       {Kind::kGivenTwice, hardOutside, loose},
       housewords::FileNameWords(loose) + " and " + housewords::FileNameWords(hardOutside) +
           " are one file, given twice."},
      {{loose, folder / "m" / ".." / "n" / "b.ccs"},
       {Kind::kGivenTwice, folder / "m/../n/b.ccs", loose},
       " are one file, given twice."},
      {{loose, loose},
       {Kind::kGivenTwice, loose, loose},
       housewords::FileNameWords(loose) + " is given twice."},
  };
  for (const auto& c : cases) {
    const auto found = FindCcsModuleFiles(c.paths);
    ASSERT_TRUE(std::holds_alternative<CcsModuleFilesRefusal>(found)) << c.paths.back();
    const auto& refusal = std::get<CcsModuleFilesRefusal>(found);
    EXPECT_EQ(refusal, c.refusal) << c.paths.back();
    // `said` is only a part of some messages, so it is looked for anywhere in the text.
    EXPECT_NE(CcsModuleFilesMessage(refusal).find(c.said), std::string::npos)
        << CcsModuleFilesMessage(refusal);
  }
}

TEST(CcsModuleWalk, ALinkAndItsTargetAreOneModule) {
  TemporaryFolder folder;
  const fs::path target = Write(folder / "m" / "a.ccs");
  const fs::path link = folder / "m" / "b.ccs";
  if (!Linked(target, link)) {
    GTEST_SKIP() << "links cannot be made here";
  }
  // Which of the two is named as the double depends on the order they are met in, not on which one
  // is the link. In the folder a.ccs sorts first, so the link repeats it; below, the link is given
  // first, so the target is the double.
  const auto inFolder = FindCcsModuleFiles({folder / "m"});
  ASSERT_TRUE(std::holds_alternative<CcsModuleFilesRefusal>(inFolder));
  EXPECT_EQ(std::get<CcsModuleFilesRefusal>(inFolder),
            (CcsModuleFilesRefusal{Kind::kReachedTwice, link, target}));
  const auto given = FindCcsModuleFiles({link, target});
  ASSERT_TRUE(std::holds_alternative<CcsModuleFilesRefusal>(given));
  EXPECT_EQ(std::get<CcsModuleFilesRefusal>(given),
            (CcsModuleFilesRefusal{Kind::kGivenTwice, target, link}));
}

TEST(CcsModuleWalk, AFolderThatCannotBeListedIsNamedItself) {
  TemporaryFolder folder;
  Write(folder / "p" / "Project.snake");
  Write(folder / "p" / "ccscript" / "a.ccs");
  Write(folder / "q" / "c.ccs");
  Write(folder / "q" / "closed" / "b.ccs");
  const fs::path closed = folder / "q" / "closed";
  // Root lists a folder whatever its permission bits say.
  const auto failingAt = [](const fs::path& failing) {
    return [failing](const fs::path& listed) -> FolderListing {
      if (listed == failing) {
        return std::make_error_code(std::errc::permission_denied);
      }
      return ListFolderOnDisk(listed);
    };
  };
  // The folder that fails is in turn one deep in the walk, the ccscript folder of a project and
  // the very path given. The refusal names that folder each time, and c.ccs, which can be reached
  // in q, does not turn the first case into a partial success.
  const struct {
    std::vector<fs::path> paths;
    fs::path failing;
  } cases[] = {
      {{folder / "q"}, closed},
      {{folder / "p"}, folder / "p" / "ccscript"},
      {{folder / "q"}, folder / "q"},
  };
  for (const auto& c : cases) {
    const auto found = FindCcsModuleFiles(c.paths, failingAt(c.failing));
    ASSERT_TRUE(std::holds_alternative<CcsModuleFilesRefusal>(found)) << c.failing;
    EXPECT_EQ(std::get<CcsModuleFilesRefusal>(found),
              (CcsModuleFilesRefusal{Kind::kUnreadableFolder, c.failing}));
  }
  // With the real lister the same tree gives both modules, so the refusals above come from the
  // listing that failed and not from the files.
  EXPECT_EQ(RelativePaths({folder / "q"}), (std::vector<fs::path>{"c.ccs", "closed/b.ccs"}));
}

// Where it looked, as the paths were given: a few by name, the rest counted.
TEST(CcsModuleWalk, NothingFoundNamesThePathsGiven) {
  // The paths need not exist, as the message is made from their words alone. Up to three are named
  // in full; of four, one is left to count and "path" stays singular, and of six, three are left
  // and it turns plural.
  const struct {
    std::vector<fs::path> paths;
    std::string words;
  } cases[] = {
      {{"empty"}, "No CCScript module (.ccs file) was found in \"empty\"."},
      {{"a", "my project", "d"},
       "No CCScript module (.ccs file) was found in \"a\", \"my project\", \"d\"."},
      {{"a", "b", "c", "d"},
       "No CCScript module (.ccs file) was found in \"a\", \"b\", \"c\" and 1 other path."},
      {{"a", "b", "c", "d", "e", "f"},
       "No CCScript module (.ccs file) was found in \"a\", \"b\", \"c\" and 3 other paths."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NoCcsModuleFoundMessage(c.paths), c.words);
  }
}

}  // namespace
}  // namespace scriptjobs
