// SPDX-License-Identifier: GPL-3.0-or-later
// Writes an image of the game (SMC form) whose dictionary holds the built-in
// dictionary's texts, so that `tarvex-cli fit` measures on slots of the sizes
// a real image has (3 to 16 bytes), not the fixture images' 3 and 4.
//
// Usage: write_builtin_image FILE

#include <filesystem>
#include <iostream>

#include "compressor/dictionary/dictionary.h"
#include "gametext/tests/support/smc_image_builder.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: write_builtin_image FILE\n";
    return 2;
  }
  const gametext::CompressionTable& table = compressor::Dictionary::BuiltIn().Table();
  testsupport::SmcImageBuilder image;
  for (std::size_t index = 1; index < table.size(); ++index) {
    image.EntryText(index, table[index]);
  }
  image.WriteTo(argv[1]);
  return 0;
}
