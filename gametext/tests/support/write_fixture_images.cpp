// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the fixture images that the Linux and the Windows builds of the
// command-line programs are run on side by side, into the folder named on the
// command line: the same dictionary in SMC form (game.smc) and headerless
// (game.sfc).

#include <filesystem>
#include <iostream>

#include "gametext/rom_layout.h"
#include "gametext/tests/support/smc_image_builder.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: write_fixture_images FOLDER\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  testsupport::SmcImageBuilder image;
  image.EntryText(1, " in the ")
      .EntryText(2, "Hello")
      .EntryText(5, "the")
      .EntryText(300, " there")
      .EntryText(600, "town")
      .EntryText(767, "/#+-\\<=>?");
  image.Form(gametext::RomForm::kSmc).WriteTo(folder / "game.smc");
  image.Form(gametext::RomForm::kHeaderless).WriteTo(folder / "game.sfc");
  return 0;
}
