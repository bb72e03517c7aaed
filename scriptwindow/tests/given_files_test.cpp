// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptwindow/given_files.h"

#include <gtest/gtest.h>

#include <string>

namespace scriptwindow {
namespace {

// Runs SortGivenFiles over a table of given files, each with a size and flags for a folder and a
// missing name, and compares the whole outcome. The cases fix which test comes first: a missing
// name outranks the rest, then a folder or a ".ccs" name makes a module whatever its size. Only
// what remains is told apart by size, as image or script.
constexpr std::uint64_t kSmcSize = 0x300200;
// Smaller than kSmcSize by the 0x200 bytes of header that the SMC form puts before the banks.
constexpr std::uint64_t kBareSize = 0x300000;

TEST(SortGivenFiles, TheFileOfAnImagesSizeIsTheImageAndTheRestScriptsOrModulesInTheirOrder) {
  using Outcome =
      std::variant<OpenedFiles, TwoImagesGiven, ScriptsAndModulesGiven, MissingFileGiven>;
  // An image is whole banks of 0x8000 bytes, with or without 0x200 more. So 0x200 alone has no
  // bank and 0x300100 leaves 0x100 over, and both files are scripts.
  const struct {
    std::string name;
    std::vector<GivenFile> files;
    Outcome expected;
  } cases[] = {
      {"nothing given", {}, OpenedFiles{}},
      {"an image in SMC form between scripts",
       {{"b.txt", 1200}, {"game.smc", kSmcSize}, {"a.txt", 30}},
       OpenedFiles{"game.smc", {"b.txt", "a.txt"}, {}}},
      {"a headerless image last",
       {{"one.txt", 5}, {"game.sfc", kBareSize}},
       OpenedFiles{"game.sfc", {"one.txt"}, {}}},
      {"one bank, the least an image can be",
       {{"tiny.sfc", 0x8000}},
       OpenedFiles{"tiny.sfc", {}, {}}},
      {"scripts only, an empty one among them",
       {{"a.txt", 0}, {"b.txt", 0x200}, {"c.txt", 0x300100}},
       OpenedFiles{std::nullopt, {"a.txt", "b.txt", "c.txt"}, {}}},
      {"two images, named in the order given",
       {{"a.txt", 10}, {"new.sfc", kBareSize}, {"old.smc", kSmcSize}},
       TwoImagesGiven{"new.sfc", "old.smc"}},
      {"three images: the first two are named",
       {{"1.smc", kSmcSize}, {"2.smc", kSmcSize}, {"3.smc", kSmcSize}},
       TwoImagesGiven{"1.smc", "2.smc"}},
      {"modules and folders of them beside an image",
       {{"shop.ccs", 300}, {"game.smc", kSmcSize}, {"project", 4096, true}},
       OpenedFiles{"game.smc", {}, {"shop.ccs", "project"}}},
      {"a module of an image's size is still a module",
       {{"big.ccs", kBareSize}},
       OpenedFiles{std::nullopt, {}, {"big.ccs"}}},
      {"scripts with modules: the first of each is named",
       {{"a.txt", 10}, {"b.txt", 10}, {"ccscript", 4096, true}, {"c.ccs", 5}},
       ScriptsAndModulesGiven{"a.txt", "ccscript"}},
      {"a missing name is named as missing, whatever else was given",
       {{"MyProject", 4096, true}, {"nothere.smc", 0, false, true}, {"gone.txt", 0, false, true}},
       MissingFileGiven{"nothere.smc"}},
  };
  for (const auto& c : cases) {
    // Comparing the variants checks which kind of outcome came back as well as the names and their
    // order.
    EXPECT_EQ(SortGivenFiles(c.files), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace scriptwindow
