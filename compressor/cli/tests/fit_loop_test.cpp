// SPDX-License-Identifier: GPL-3.0-or-later
// The loop a user runs with the real programs: fit the dictionary of an image
// to a script, write the proposal with vesplin-cli apply, compress the script
// with the changed image, and get exactly the sizes fit reported.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "compressor/cli/tests/compressed_bytes.h"
#include "compressor/dictionary/dictionary.h"
#include "gametext/tests/support/run_program.h"
#include "gametext/tests/support/smc_image_builder.h"
#include "gametext/tests/support/temporary_folder.h"

namespace {

using testsupport::ProgramRun;
using testsupport::RunProgram;
using testsupport::SmcImageBuilder;
using testsupport::TemporaryFolder;
using testsupport::TotalBytes;

std::filesystem::path WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

struct ReportedSizes {
  long long before = -1;
  long long after = -1;
};

// "<encoding>: X bytes with the image's dictionary, Y with the proposal."
ReportedSizes SizesReported(const std::string& err, const std::string& encoding) {
  const std::regex line(encoding +
                        ": ([0-9]+) bytes with the image's dictionary, ([0-9]+) with "
                        "the proposal\\.");
  std::smatch match;
  ReportedSizes sizes;
  if (std::regex_search(err, match, line)) {
    sizes.before = std::stoll(match[1]);
    sizes.after = std::stoll(match[2]);
  }
  return sizes;
}

// A small script with the repeats of a game's text, and control codes.
std::string Script() {
  const std::vector<std::string> names = {"Ness", "Paula", "Jeff", "Poo"};
  const std::vector<std::string> lines = {
      "@Hello, {}. Would you like to save your game?[03]",
      "@{}, you are the one the town of Onett is waiting for.[1C 02 01]",
      "@The meteor fell on the hill behind {}'s house last night.",
      "@Would you like to hear the news, {}?[03][00]",
      "@Everyone in town is talking about the meteor and about {}.",
  };
  std::string script;
  for (const std::string& name : names) {
    for (const std::string& line : lines) {
      script += std::regex_replace(line, std::regex("\\{\\}"), name) + "\n";
    }
  }
  return script;
}

TEST(FitLoop, ApplyingTheProposalGivesTheSizesFitReported) {
  TemporaryFolder folder;
  // Slots of the built-in dictionary's sizes, 2 to 16 bytes.
  SmcImageBuilder builder;
  const gametext::CompressionTable& builtIn = compressor::Dictionary::BuiltIn().Table();
  for (std::size_t index = 1; index < builtIn.size(); ++index) {
    builder.EntryText(index, builtIn[index]);
  }
  const auto rom = builder.WriteTo(folder / "game.smc");
  const std::string script = Script();
  const auto scriptFile = WriteText(folder / "script.txt", script);

  const ProgramRun fit =
      RunProgram(TARVEX_CLI_PATH, {"fit", "--codes", "--rom", rom.string(), scriptFile.string()});
  ASSERT_EQ(fit.exitCode, 0) << fit.err;
  const ReportedSizes shortest = SizesReported(fit.err, "Fewest bytes");
  const ReportedSizes greedy = SizesReported(fit.err, "Greedy");
  ASSERT_GE(shortest.before, 0) << fit.err;
  ASSERT_GE(greedy.before, 0) << fit.err;
  EXPECT_LT(shortest.after, shortest.before);

  const auto compress = [&](bool fewestBytes) {
    std::vector<std::string> arguments{"compress", "--codes", "--json", "--rom", rom.string()};
    if (fewestBytes) {
      arguments.push_back("--shortest");
    }
    const ProgramRun run = RunProgram(TARVEX_CLI_PATH, arguments, script);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return TotalBytes(run.out);
  };
  EXPECT_EQ(compress(true), shortest.before);
  EXPECT_EQ(compress(false), greedy.before);

  const auto proposal = WriteText(folder / "fit.txt", fit.out);
  const ProgramRun apply = RunProgram(VESPLIN_CLI_PATH, {"apply", rom.string(), proposal.string()});
  ASSERT_EQ(apply.exitCode, 0) << apply.err;
  EXPECT_NE(apply.out.find(" entries changed."), std::string::npos) << apply.out;

  EXPECT_EQ(compress(true), shortest.after);
  EXPECT_EQ(compress(false), greedy.after);
}

}  // namespace
