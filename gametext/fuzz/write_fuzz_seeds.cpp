// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the seed inputs of every fuzz target, made from fixture images and
// their truncated prefixes, into the folder named on the command line.

#include <filesystem>
#include <iostream>
#include <string>

#include "gametext/fuzz/fuzzed_rom_image.h"
#include "gametext/rom_layout.h"
#include "gametext/tests/support/smc_image_builder.h"
#include "gametext/tests/support/temporary_folder.h"

namespace {

namespace fs = std::filesystem;

std::vector<testsupport::SmcImageBuilder> Fixtures() {
  std::vector<testsupport::SmcImageBuilder> fixtures(4);
  fixtures[1].Title("EARTH BOUND     Boo!").EntryText(1, " in the ").Entry(2, {});
  fixtures[2].Title("EARTH BOUNX").Entry(5, {0x71, 0x5D, 0x72, 0xFF, 0x13});
  fixtures[3].TestByte(0x2A).TailLength(0);
  return fixtures;
}

// The ends that the seeds cut images at: whole, inside the dictionary, around
// the title, and before the dictionary.
std::vector<std::uint16_t> EndSelectors() {
  return {0x0000, 0x4000, 0x4001, 0x4002, 0x4003, 0x4010, 0x4400,
          0x4C00, 0x8000, 0x8005, 0x8014, 0xC000, 0xC100, 0xFFFF};
}

void Write(const fs::path& folder, const std::string& name,
           const std::vector<std::uint8_t>& bytes) {
  fs::create_directories(folder);
  testsupport::WriteWholeFile(folder / name, bytes);
}

std::vector<std::uint8_t> Concatenate(std::vector<std::uint8_t> head,
                                      const std::vector<std::uint8_t>& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: write_fuzz_seeds FOLDER\n";
    return 2;
  }
  const fs::path root = argv[1];
  int count = 0;
  const auto fixtures = Fixtures();
  for (std::size_t fixture = 0; fixture < fixtures.size(); ++fixture) {
    const auto image = fixtures[fixture].Build();
    for (const std::uint16_t selector : EndSelectors()) {
      const auto input = fuzzing::FuzzInputOfImage(image, selector);
      const std::string name = std::to_string(fixture) + "-" + std::to_string(selector);
      Write(root / "rom_reader_fuzzer", name, input);
      // Index 1, 255, 256 and 767 with texts that fit, overflow and refuse.
      const std::vector<std::uint8_t> saves[] = {
          {0x00, 0x00, 2, 2, 'h', 'i'},
          {0x00, 0xFE, 4, 5, 'a', 'b', 'c', 'd', 'e'},
          {0x00, 0xFF, 0, 1, '/'},
          {0x02, 0xFE, 9, 3, 'x', '&', 'y'},
      };
      for (std::size_t save = 0; save < std::size(saves); ++save) {
        Write(root / "write_back_fuzzer", name + "-" + std::to_string(save),
              Concatenate(saves[save], input));
      }
      count += 5;
    }
  }
  std::cout << "wrote " << count << " seeds for the ROM reader and the write-back\n";
  return 0;
}
