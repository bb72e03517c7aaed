// SPDX-License-Identifier: GPL-3.0-or-later
// Codes that the read-back guard catches are never printed: the line is left
// empty and the message says why, with exit status 1.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "compressor/cli/tarvex_cli.h"
#include "compressor/tests/support/lying_encoder.h"
#include "gametext/tests/support/temporary_folder.h"

namespace tarvexcli {
namespace {

// Runs the command line in-process with an encoder whose codes do not give back the text, and
// checks that the read-back guard stops them. One test goes through the ways of passing text and
// compares output, messages and exit status exactly; the other compresses a folder of modules and
// checks that no output appears. The expected message is built in one place from the position
// where the text first differs, counted from 1.
std::string Caught(std::size_t position) {
  return "Internal error: the codes do not give back the text from character " +
         std::to_string(position) + " on. No result is shown.";
}

// In each case the reported place is that of the "x": character 4 of "Hi x", 3 of "box". With
// --codes the groups count as they are written, so in the fourth case "[03]" and "[1C 02 01]" put
// it at 20. Lines without an "x" still print their codes, and --json carries the message in the
// output as well.
TEST(RoundTripRefusal, AnEncoderThatLiesPrintsNoCodes) {
  const struct {
    std::vector<std::string> words;
    std::string input;
    std::string out;
    std::string err;
  } cases[] = {
      {{"compress", "Hi x"}, "", "\n", "tarvex-cli: " + Caught(4) + "\n"},
      {{"compress", "--shortest", "Hi x"}, "", "\n", "tarvex-cli: " + Caught(4) + "\n"},
      {{"compress"},
       "Hi\nbox\n in the \n",
       "[78][99]\n\n[15 01]\n",
       "tarvex-cli: -:2: " + Caught(3) + "\n"},
      // The guard takes a line's runs as one text; the place is the line's.
      {{"compress", "--codes"},
       "Hi[03] b[1C 02 01]ox\n",
       "\n",
       "tarvex-cli: -:1: " + Caught(20) + "\n"},
      {{"compress", "--json", "x"},
       "",
       "{\"text\": \"x\", \"error\": \"" + Caught(1) + "\"}\n",
       "tarvex-cli: " + Caught(1) + "\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words.back());
    std::istringstream in(c.input);
    std::ostringstream out;
    std::ostringstream err;
    // The last argument is the function that makes the encoder, so the command's own parsing,
    // guard and printing run unchanged around the lying one.
    EXPECT_EQ(RunTarvexCli(c.words, in, out, err, testsupport::MakeLyingEncoder), kExitRefused);
    EXPECT_EQ(out.str(), c.out);
    EXPECT_EQ(err.str(), c.err);
  }
}

void WriteText(const std::filesystem::path& file, std::string_view text) {
  testsupport::WriteWholeFile(file, std::vector<std::uint8_t>(text.begin(), text.end()));
}

TEST(RoundTripRefusal, AModuleWhoseCodesLieIsNamedAndNothingIsWritten) {
  testsupport::TemporaryFolder folder;
  const std::filesystem::path modules = folder / "ccscript";
  std::filesystem::create_directories(modules);
  WriteText(modules / "a.ccs", "a:\n  \"@Hi there\" end\n");
  WriteText(modules / "b.ccs", "b:\n  \"@Hi\" next\n  \"@a box\" end\n");
  const std::filesystem::path out = folder / "out";
  std::istringstream in;
  std::ostringstream printed;
  std::ostringstream err;
  EXPECT_EQ(RunTarvexCli({"compress", "--ccs", modules.string(), "--out", out.string()}, in,
                         printed, err, testsupport::MakeLyingEncoder),
            kExitRefused);
  EXPECT_EQ(err.str(), "tarvex-cli: " + (modules / "b.ccs").string() +
                           ":3: Internal error: the codes do not give back the text. Nothing is "
                           "written.\n");
  EXPECT_EQ(printed.str(), "");
  // Although a.ccs has no faulty string, not even the output folder may exist: one bad module
  // holds back the whole set.
  EXPECT_FALSE(std::filesystem::exists(out));
}

}  // namespace
}  // namespace tarvexcli
