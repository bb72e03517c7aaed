// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the seed inputs of the compressor, script line and fit fuzzers into
// the folder named on the command line: for the compressor, the built-in
// phrases and a fixture image's dictionary as loaded dictionaries, with
// English and folded texts; script lines with control-code groups, well
// formed and not; for the fit, short scripts with slots to fill; CCScript
// modules with the built-in dictionary and small folded ones.

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "compressor/dictionary/built_in_dictionary.h"
#include "compressor/fuzz/fuzzed_ccscript_input.h"
#include "compressor/fuzz/fuzzed_dictionary_input.h"
#include "compressor/fuzz/fuzzed_fit_input.h"
#include "compressor/tests/support/ccscript_fixtures.h"
#include "gametext/dictionary_bytes.h"
#include "gametext/tests/support/memory_byte_file.h"
#include "gametext/tests/support/smc_image_builder.h"
#include "gametext/tests/support/temporary_folder.h"
#include "scriptjobs/dictionary_module.h"

// Fills four subfolders of the folder it is given, one per fuzzer, and reports how many files went
// into each. Each block lists its cases in readable form and then writes one numbered file per
// case, starting at 0. For the compressor, fit and module fuzzers a matching `...InputBytes`
// function first turns the case into that fuzzer's byte layout, while script lines are written
// from their strings directly. Exactly one argument is accepted; any other count prints the usage
// and returns 2 before a folder is made.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: write_compressor_seeds FOLDER\n";
    return 2;
  }
  const std::filesystem::path folder = std::filesystem::path(argv[1]) / "compressor_fuzzer";
  // Makes missing parent folders as well and accepts one that already exists. A failure throws,
  // and nothing here catches it, so the run ends there.
  std::filesystem::create_directories(folder);

  gametext::CompressionTable phrases;
  phrases[0] = " ";
  for (std::size_t row = 0; row < compressor::BuiltInDictionary.size(); ++row) {
    // Row r of the built-in list becomes entry r + 1, since entry 0 is the single space set above:
    // row 0 lands in entry 1.
    phrases[row + 1] = std::string(compressor::BuiltInDictionary[row].phrase);
  }
  // Sets up the tie rule described in `PhraseIndex`. "ab" stands in 3 and 300, and 3 wins as an
  // index from 1 to 15. "b a" stands in 40 and 600, neither in a preferred range, so the higher
  // index, 600, wins. The 17 letters of entry 20 are one more than a candidate may have, so that
  // entry never matches.
  gametext::CompressionTable folded;
  folded[3] = "ab";
  folded[300] = "ab";
  folded[40] = "b a";
  folded[600] = "b a";
  folded[20] = std::string(17, 'a');

  const gametext::CompressionTable fixture = testsupport::SmcImageBuilder().ExpectedTable();
  // At 57 characters the sentence fits the input format, whose length byte is taken modulo 65; a
  // text of 65 characters would read back as empty.
  const std::string english = "@Do you want to go home? I think the dog is in the house.";
  const struct {
    bool builtIn;
    bool raw;
    std::string text;
    // Points at one of the tables built above instead of copying it, so those tables must outlive
    // this array.
    const gametext::CompressionTable* table;
  } seeds[] = {
      {true, true, english, &phrases},
      {false, true, english, &phrases},
      {false, true, "   ...Brick Roads", &phrases},
      {false, false, "ab a/b@ab. bb", &folded},
      {false, true, "AB&CD", &phrases},
      {false, true, "e1e2 e3", &fixture},
  };
  int count = 0;
  for (const auto& seed : seeds) {
    // The post-increment names the file with the old value and leaves `count` at the number of
    // files written, which the message below prints.
    testsupport::WriteWholeFile(
        folder / std::to_string(count++),
        fuzzing::CompressorInputBytes(seed.builtIn, seed.raw, seed.text, *seed.table));
  }
  std::cout << "wrote " << count << " seeds for the compressor\n";

  // Script lines: an encoder byte, a cut byte, then the line.
  const std::filesystem::path lineFolder = std::filesystem::path(argv[1]) / "script_line_fuzzer";
  std::filesystem::create_directories(lineFolder);
  // No line holds a '\n', because the script line fuzzer returns early on such input. The bracket
  // groups vary on purpose in letter case, spacing and closing: one has two spaces between its
  // bytes and one is never closed.
  const std::string lines[] = {
      std::string("\x00\x07") + "@Hello, Ness.[03][1c 02 01] Come in the house.[15 0C]",
      std::string("\x01\x03") + "[16 00][17 ff][14 01][00 01 02 03][A8] in[03] the ",
      std::string("\x00\x05") + "ab[1C  02]c",
      std::string("\x01\x02") + "x[1C 02",
      std::string("\x00\x01") + "AB&CD[03]\r",
  };
  int lineCount = 0;
  for (const std::string& line : lines) {
    testsupport::WriteWholeFile(lineFolder / std::to_string(lineCount++),
                                std::vector<std::uint8_t>(line.begin(), line.end()));
  }
  std::cout << "wrote " << lineCount << " seeds for script lines\n";

  const std::filesystem::path fitFolder = std::filesystem::path(argv[1]) / "fit_fuzzer";
  std::filesystem::create_directories(fitFolder);
  // Entry 0, then slots of three to five characters and a kept phrase.
  const std::vector<std::string> entries = {" ", "the", "bat", "eat ", "abab", "at.", "he t"};
  // Scripts keep to the characters " abeth." and '|', since `FitInputBytes` turns any other
  // character into a cut. They also stay within `kLongestFitScript`: the first is 20 + 1 + 20 = 41
  // characters of the 48 allowed. The first two cases differ only in `greedy`, so both encodings
  // get the same text. The third ends in a cut and therefore reads back as five runs, the last one
  // empty.
  const struct {
    bool greedy;
    std::string script;
  } fitSeeds[] = {
      {false, "the bat ate the hat.|the hat ate the bat."},
      {true, "the bat ate the hat.|the hat ate the bat."},
      {false, "abababab|ab|baba|a|"},
      {true, "eat the eat the tea|the tea"},
  };
  int fitCount = 0;
  for (const auto& seed : fitSeeds) {
    // Each entry character is written as 8 plus its place in the entry alphabet, so "the" becomes
    // 12, 13, 11 and then the 0 that ends it. The reader's `& 7` brings back 4, 5, 3.
    testsupport::WriteWholeFile(fitFolder / std::to_string(fitCount++),
                                fuzzing::FitInputBytes(seed.greedy, seed.script, entries));
  }
  std::cout << "wrote " << fitCount << " seeds for the fit\n";

  const std::filesystem::path ccsFolder = std::filesystem::path(argv[1]) / "ccscript_module_fuzzer";
  std::filesystem::create_directories(ccsFolder);
  const std::vector<std::string> ccsEntries = {"ab", "a#b", " a", "ba.", "a/b", "A'"};
  // Puts "ab" both inside strings and around them: after `import`, in a menu, in a comment,
  // between raw groups, and beside an expression, an escaped quote and both pause signs. "a*b"
  // pairs with the entry "a#b", because '*' compiles to the byte of the compressor's '#'. One line
  // ends in "\n" and the other in "\r\n".
  const std::string small =
      "\"ab a*b ba.\" import \"ab\" \"[19 02]ab[02]ab[15 02]\" menu { \"ab\": \"a b\" }\n"
      "ROM[1] = \"ab\" /* \"ab\" */ \"A'ab{x}ab\\\"ab/ab|ab\" eob\r\n";
  // `module` is only a view, so `small` must stay alive and unchanged until the loop below is
  // done. The last four cases open with a comment line about the encoding: one names the built-in
  // dictionary, two give fingerprints that differ in their last digit, and the last stops after
  // the encoding word.
  const struct {
    bool shortest;
    bool builtIn;
    std::string_view module;
  } ccsSeeds[] = {
      {false, true, testsupport::kCcsShop},
      {true, true, testsupport::kCcsInn},
      {false, true, testsupport::kCcsWindowsLines},
      {false, false, small},
      {true, false, small},
      {false, false, "\"ab\n\""},
      {false, true,
       "// Compressed by tarvex-cli, greedy, the built-in dictionary\n\"[15 02]ab\"\n"},
      {true, false,
       "\xEF\xBB\xBF// Compressed by tarvex-cli, fewest bytes, dictionary 0123456789ABCDEF\r\n"
       "\"[15 02]a[15 03]\"\r\n"},
      {false, false, "// Compressed by tarvex-cli, greedy, dictionary 0123456789ABCDEE\n\"ab\"\n"},
      {false, false, "// Compressed by tarvex-cli, greedy\n\"ab\"\n"},
  };
  int ccsCount = 0;
  for (const auto& seed : ccsSeeds) {
    testsupport::WriteWholeFile(
        ccsFolder / std::to_string(ccsCount++),
        fuzzing::CcsModuleInputBytes(seed.shortest, seed.builtIn, ccsEntries, seed.module));
  }
  // A dictionary module as pack writes it, for the reader of its one write.
  testsupport::MemoryByteFile image(testsupport::SmcImageBuilder().Build());
  const gametext::DictionaryBytes bytes = gametext::ReadDictionaryBytes(image);
  const std::string dictionaryModule = scriptjobs::DictionaryModuleText(
      bytes, {"tarvex-cli", "base.smc", gametext::FingerprintOf(bytes), std::nullopt});
  // Carries on the numbering of the loop: ten cases took the names 0 to 9, so this file is "10"
  // and the total printed is 11.
  testsupport::WriteWholeFile(
      ccsFolder / std::to_string(ccsCount++),
      fuzzing::CcsModuleInputBytes(true, false, ccsEntries, dictionaryModule));
  std::cout << "wrote " << ccsCount << " seeds for CCScript modules\n";
  return 0;
}
