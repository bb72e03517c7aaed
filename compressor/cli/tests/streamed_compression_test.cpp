// SPDX-License-Identifier: GPL-3.0-or-later
// Compressing standard input in blocks prints what compressing each whole line
// at once prints, wherever the blocks and the line breaks fall.

#include <gtest/gtest.h>

#include <sstream>

#include "compressor/cli/tarvex_cli.h"
#include "compressor/dictionary/dictionary.h"
#include "compressor/encoding/compress_shortest.h"
#include "compressor/encoding/compress_text.h"
#include "compressor/encoding/compression_figures.h"
#include "compressor/tests/support/repeated_text.h"
#include "housewords/json_string.h"

namespace tarvexcli {
namespace {

// Runs the command in memory on inputs with hand-placed line breaks and compares its exit status,
// output and messages with a plain model built here. The model calls the compressors directly on
// one whole line at a time and writes out the expected codes or JSON itself, without going through
// RunTarvexCli. Each input is tried four ways: greedy or fewest bytes, plain codes or JSON.
struct CliRun {
  int exitCode;
  std::string out;
  std::string err;
};

CliRun Tarvex(const std::vector<std::string>& words, const std::string& input) {
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  const int exitCode = RunTarvexCli(words, in, out, err);
  return {exitCode, out.str(), err.str()};
}

// What the program printed when it read each whole line before compressing it.
CliRun LineByLine(const std::string& input, bool shortest, bool json) {
  // The compared commands pass no --rom, so the model has to use the built-in dictionary too.
  const compressor::PhraseIndex& index = compressor::Dictionary::BuiltIn().Index();
  CliRun expected{0, "", ""};
  std::istringstream in(input);
  std::string line;
  for (std::size_t number = 1; std::getline(in, line); ++number) {
    // Just one CR is dropped, so "a\r\r\n" leaves "a\r" as the text. A last line without a line
    // break loses its CR as well: "Hi\r" at the end of the input counts as "Hi".
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    const auto outcome = shortest ? compressor::CompressShortest(line, index)
                                  : compressor::CompressText(line, index);
    if (const auto* refused = std::get_if<gametext::UnencodableCharacter>(&outcome)) {
      const std::string message = gametext::UnencodableMessage(*refused);
      // The status stays 1 from the first refused line on, although the lines after it are still
      // compressed.
      expected.exitCode = 1;
      expected.err += "tarvex-cli: -:" + std::to_string(number) + ": " + message + "\n";
      // Plain output keeps a blank line in place of the refused one, so output line n still
      // belongs to input line n.
      expected.out += json ? "{\"text\": " + housewords::JsonString(line) +
                                 ", \"error\": " + housewords::JsonString(message) + "}\n"
                           : "\n";
      continue;
    }
    const auto& compression = std::get<compressor::Compression>(outcome);
    if (!json) {
      expected.out += compression.codeText + "\n";
      continue;
    }
    // An empty line has no length to take a ratio of, so its three figures are set to zero without
    // calling ComputeFigures.
    const auto figures =
        line.empty() ? compressor::CompressionFigures{0, 0, 0}
                     : compressor::ComputeFigures(compression.byteCount, line.size(), line.size());
    expected.out += "{\"text\": " + housewords::JsonString(line) + ", \"codes\": \"" +
                    compression.codeText + "\", \"bytes\": " + std::to_string(figures.byteCount) +
                    ", \"ratio\": " + std::to_string(figures.ratio) +
                    ", \"saved\": " + std::to_string(figures.saved);
    if (shortest) {
      // The greedy size comes from a second compression of the same line. std::get throws if that
      // one refuses a line the fewest-bytes search accepted, which fails the test.
      expected.out +=
          ", \"greedy_bytes\": " +
          std::to_string(
              std::get<compressor::Compression>(compressor::CompressText(line, index)).byteCount);
    }
    expected.out += "}\n";
  }
  return expected;
}

using testsupport::Repeated;

TEST(StreamedCompression, PrintsWhatWholeLinesGiveWhereverBlocksAndBreaksFall) {
  // With 65536 bytes to a block, block - 1 letters put the next byte at offset 65535, the last of
  // the first block. A "\r\n" there is split: its CR ends one block and its LF opens the next.
  const std::size_t block = 1 << 16;
  const std::string english =
      Repeated("@Do you want to rest? er in the house, my friend. ", 700000);
  const std::string inputs[] = {
      "",
      "\n",
      "Hi",
      "Hi\r",
      "a\r\r\nb\r\n\r\n",
      // Line breaks and CRs at the edge of the first block.
      std::string(block - 1, 'a') + "\r\nb",
      std::string(block - 1, 'a') + "\r\r\nb\r",
      std::string(block, 'a') + "\nb",
      std::string(block - 2, 'a') + "\r" + "b\n",
      // A character cut in two by the block edge, in a refused line.
      std::string(block - 1, 'a') + "\xC3\xA9\n" + std::string(block - 2, 'x') + "\xE2\x82\xAC!",
      std::string(block - 3, 'a') + "\xF0\x9F\x98\x80 \xFF\n",
      // Lines longer than the codes held in memory, accepted and refused late.
      english + "\n" + english + "&\n" + english.substr(0, 3 * block + 5),
  };
  for (const std::string& input : inputs) {
    for (const bool shortest : {false, true}) {
      for (const bool json : {false, true}) {
        SCOPED_TRACE(testing::Message() << "input of " << input.size() << " bytes, shortest "
                                        << shortest << ", json " << json);
        std::vector<std::string> words = {"compress"};
        if (shortest) {
          words.push_back("--shortest");
        }
        if (json) {
          words.push_back("--json");
        }
        const CliRun expected = LineByLine(input, shortest, json);
        const CliRun run = Tarvex(words, input);
        EXPECT_EQ(run.exitCode, expected.exitCode);
        // EXPECT_EQ would print both strings in full on a mismatch, and these can be hundreds of
        // thousands of characters long; the trace above identifies the failing case instead.
        EXPECT_TRUE(run.out == expected.out);
        EXPECT_EQ(run.err, expected.err);
      }
    }
  }
}

}  // namespace
}  // namespace tarvexcli
