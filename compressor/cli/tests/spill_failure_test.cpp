// SPDX-License-Identifier: GPL-3.0-or-later
// A spill file of the fewest-bytes encoder that fails as on a full disk ends
// compress at the text that needed it: the lines before it stay printed, that
// one is not, and the message names the temporary folder, with exit status 1.

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "commandline/json_string.h"
#include "compressor/cli/tarvex_cli.h"
#include "compressor/encoding/compress_shortest.h"
#include "compressor/tests/support/repeated_text.h"
#include "gametext/temporary_file.h"
#include "gametext/tests/support/memory_temporary_files.h"
#include "systemtext/utf8_path.h"

namespace tarvexcli {
namespace {

struct CompressRun {
  int exitCode;
  std::string out;
  std::string err;
};

CompressRun Compress(const std::vector<std::string>& words, const std::string& input,
                     const compressor::EncoderFactory& makeEncoder = compressor::MakeEncoder) {
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  const int exitCode = RunTarvexCli(words, in, out, err, makeEncoder);
  return {exitCode, out.str(), err.str()};
}

TEST(SpillFailure, EndsCompressAtTheTextWhoseSpillFailed) {
  // Long enough that its unsettled run goes to disk past 1000 characters.
  const std::string input = "Hi\n" + testsupport::Repeated(" you", 30000) + "\nHi\n";
  const std::string message =
      "tarvex-cli: " +
      commandline::JsonString(systemtext::Utf8FromPath(gametext::TemporaryFolder())) + ": error " +
      std::to_string(ENOSPC) + ": " + std::generic_category().message(ENOSPC) + "\n";
  const testsupport::FailingWrite failingWrites[] = {{1, 1}, {2, 1}, {1, 4}, {2, 4}};
  for (const std::vector<std::string>& words :
       {std::vector<std::string>{"compress", "--shortest"}, {"compress", "--shortest", "--json"}}) {
    const CompressRun firstLine = Compress(words, "Hi\n");
    ASSERT_EQ(firstLine.exitCode, kExitSuccess);
    for (const auto& failing : failingWrites) {
      SCOPED_TRACE(words.back() + ", file " + std::to_string(failing.file) + ", write " +
                   std::to_string(failing.write));
      const CompressRun run = Compress(
          words, input,
          [&](compressor::EncoderKind kind,
              const compressor::PhraseIndex& index) -> std::unique_ptr<compressor::Encoder> {
            EXPECT_EQ(kind, compressor::EncoderKind::kShortest);
            return std::make_unique<compressor::ShortestEncoder>(
                index, 1000, testsupport::TemporaryFilesInMemory(failing));
          });
      EXPECT_EQ(run.exitCode, kExitRefused);
      EXPECT_EQ(run.out, firstLine.out);
      EXPECT_EQ(run.err, message);
    }
  }
}

}  // namespace
}  // namespace tarvexcli
