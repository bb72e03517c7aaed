// SPDX-License-Identifier: GPL-3.0-or-later
// A spill file of the fewest-bytes encoder that fails as on a full disk ends
// the command at the text that needed it: compress keeps the lines before it
// printed and prints nothing of that one, usage prints nothing at all, and the
// message names the temporary folder, never the script, with exit status 1.

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "compressor/cli/tarvex_cli.h"
#include "compressor/encoding/compress_shortest.h"
#include "compressor/tests/support/repeated_text.h"
#include "gametext/temporary_file.h"
#include "gametext/tests/support/memory_temporary_files.h"
#include "gametext/tests/support/temporary_folder.h"
#include "housewords/json_string.h"
#include "systemtext/utf8_path.h"

namespace tarvexcli {
namespace {

struct CommandRun {
  int exitCode;
  std::string out;
  std::string err;
};

CommandRun RunCommand(const std::vector<std::string>& words, const std::string& input,
                      const compressor::EncoderFactory& makeEncoder = compressor::MakeEncoder) {
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  const int exitCode = RunTarvexCli(words, in, out, err, makeEncoder);
  return {exitCode, out.str(), err.str()};
}

struct SpillingCommand {
  std::vector<std::string> words;
  bool scriptAsFile;    // else on standard input
  bool printsAsItGoes;  // the lines in front of the failed one stay printed
};

TEST(SpillFailure, EndsTheCommandAndNamesTheTemporaryFolder) {
  // Long enough that its unsettled run goes to disk past 1000 characters.
  const std::string input = "Hi\n" + testsupport::Repeated(" you", 30000) + "\nHi\n";
  testsupport::TemporaryFolder folder;
  const std::filesystem::path script = folder / "script.txt";
  testsupport::WriteWholeFile(script, std::vector<std::uint8_t>(input.begin(), input.end()));
  const std::string message =
      "tarvex-cli: the temporary folder " +
      housewords::JsonString(systemtext::Utf8FromPath(gametext::TemporaryFolder())) +
      " cannot be used: error " + std::to_string(ENOSPC) + ": " +
      std::generic_category().message(ENOSPC) + "\n";
  const SpillingCommand commands[] = {
      {{"compress", "--shortest"}, false, true},
      {{"compress", "--shortest", "--json"}, false, true},
      {{"compress", "--shortest", "--codes"}, false, true},
      {{"usage", "--shortest"}, false, false},
      {{"usage", "--shortest", "--codes"}, true, false},
      {{"usage", "--shortest", "--json"}, true, false},
  };
  const testsupport::FailingWrite failingWrites[] = {{1, 1}, {2, 1}, {1, 4}, {2, 4}};
  for (const SpillingCommand& command : commands) {
    std::vector<std::string> words = command.words;
    if (command.scriptAsFile) {
      words.push_back(systemtext::Utf8FromPath(script));
    }
    const CommandRun firstLine = RunCommand(command.words, "Hi\n");
    ASSERT_EQ(firstLine.exitCode, kExitSuccess);
    for (const auto& failing : failingWrites) {
      SCOPED_TRACE(words[0] + " " + words.back() + ", file " + std::to_string(failing.file) +
                   ", write " + std::to_string(failing.write));
      const CommandRun run = RunCommand(
          words, command.scriptAsFile ? std::string() : input,
          [&](compressor::EncoderKind kind,
              const compressor::PhraseIndex& index) -> std::unique_ptr<compressor::Encoder> {
            EXPECT_EQ(kind, compressor::EncoderKind::kShortest);
            return std::make_unique<compressor::ShortestEncoder>(
                index, 1000, testsupport::TemporaryFilesInMemory(failing));
          });
      EXPECT_EQ(run.exitCode, kExitRefused);
      EXPECT_EQ(run.out, command.printsAsItGoes ? firstLine.out : "");
      EXPECT_EQ(run.err, message);
    }
  }
}

}  // namespace
}  // namespace tarvexcli
