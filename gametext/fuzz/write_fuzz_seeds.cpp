// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the seed inputs of every fuzz target, made from fixture images and
// their truncated prefixes, into the folder named on the command line.

#include <filesystem>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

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

// Files of lines for apply: edits that fit, an edit that changes nothing,
// an entry given twice, a text too long, a character without a code, lines
// that are no list line; CRLF and a byte-order mark. Then table files: edits,
// lines passed over, refused lines, a list line in a table, and lines no
// table holds. In front of each, its two bytes of failures: none, the second
// write, the first flush, or the first write and the one that would undo it;
// or the second write taken short, alone or with its undo failing.
std::vector<std::vector<std::uint8_t>> ApplyInputs() {
  const std::string twoEdits = "[15 01]\t\"hi\"\n[15 02]\t\"ok\"\n";
  const struct {
    std::string lines;
    std::uint8_t failures[2];
  } seeds[] = {
      {twoEdits, {0, 0}},
      {twoEdits, {2, 0}},
      {twoEdits, {0, 0x80}},
      {twoEdits, {1, 2}},
      {twoEdits, {0x82, 0}},
      {twoEdits, {0x82, 4}},
      {"\xEF\xBB\xBF[15 01]\t\" in the \"\r\n\r\n[17 FF]\t\"x\"\r\n", {0, 0}},
      {"[15 01]\t\"a\"\n[15 01]\t\"b\"\n", {0, 0}},
      {"[16 20]\t\"far too long for any entry\"\n[15 03]\t\"a&b\"\n", {0, 0}},
      {"no tab\n[18 00]\t\"x\"\n15 01\t\"unterminated\n[15 02]\t\"\\u00e9\"\n", {0, 0}},
      {"# a table\n91=a\n50= \n1501=hi\n1502=ok\n", {0, 0}},
      {"\xEF\xBB\xBF"
       "1501=hi\r\n00=\r\n1C02=x\r\n*=end\r\n1500=y\r\n17ff= in the \r\n",
       {2, 0}},
      {"1501=\n91=b\n1502=a&b\n1503=far too long for any entry\n", {0, 0}},
      {"1501=a\n15 02\t\"b\"\n", {0, 0}},
      {"1501=a\n1501=b\n150=c\n15G1=d\n1502\n", {0, 0}},
  };
  std::vector<std::vector<std::uint8_t>> inputs;
  for (const auto& seed : seeds) {
    std::vector<std::uint8_t> input = {seed.failures[0], seed.failures[1],
                                       static_cast<std::uint8_t>(seed.lines.size() >> 8),
                                       static_cast<std::uint8_t>(seed.lines.size() & 0xFF)};
    input.insert(input.end(), seed.lines.begin(), seed.lines.end());
    inputs.push_back(std::move(input));
  }
  return inputs;
}

// Table files, for the reader of their lines and their reading as a
// dictionary: the forms of other tools' tables, every fault, a byte-order
// mark and CRLF.
std::vector<std::string> TableInputs() {
  return {
      "# tarvex-cli table: built-in dictionary\n13=/\n50= \n91=a\n1501= in the \n# 1502: empty\n",
      "\xEF\xBB\xBF*FE\r\n/00=<end>\r\n\r\n1C0201=[name]\r\n17ff=x\r\n@bookmark\r\n",
      "91=a\n1501==a=b\n00=\n$8000\n!02=x\n(3)\n\\01\n",
      "91=b\n1501=a\n",
      "1501=caf\xC3\xA9\n",
      "91=a\n9192\n",
      "915=a\n",
      "l501=a\n",
      "1501=a\n\n15ab=b\n15AB=c\n",
      "91=\xFF\n",
      std::string("\xFF\xFE"
                  "9\0"
                  "1\0",
                  6),
  };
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
      const auto applies = ApplyInputs();
      for (std::size_t apply = 0; apply < applies.size(); ++apply) {
        Write(root / "apply_fuzzer", name + "-" + std::to_string(apply),
              Concatenate(applies[apply], input));
      }
      count += 5 + static_cast<int>(applies.size());
    }
  }
  const auto tables = TableInputs();
  for (std::size_t table = 0; table < tables.size(); ++table) {
    const std::vector<std::uint8_t> bytes(tables[table].begin(), tables[table].end());
    Write(root / "table_reader_fuzzer", std::to_string(table), bytes);
    Write(root / "table_dictionary_fuzzer", std::to_string(table), bytes);
  }
  count += 2 * static_cast<int>(tables.size());
  std::cout << "wrote " << count
            << " seeds for the ROM reader, the write-back, apply and the table readers\n";
  return 0;
}
