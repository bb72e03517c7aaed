// SPDX-License-Identifier: GPL-3.0-or-later
// The fewest-bytes encoder spills a long line to temporary files; when one of
// them fails, the window's usage and its compressed script are a failure of
// the temporary file, a value the window can say, never an exception that
// ends it.

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <string>
#include <variant>

#include "compressor/dictionary/dictionary.h"
#include "compressor/encoding/compress_shortest.h"
#include "compressor/tests/support/repeated_text.h"
#include "gametext/tests/support/memory_temporary_files.h"
#include "scriptjobs/compressed_script.h"
#include "scriptjobs/script_source.h"
#include "scriptjobs/usage_tally.h"

namespace scriptjobs {
namespace {

compressor::EncoderFactory SpillThatFails() {
  return [](compressor::EncoderKind,
            const compressor::PhraseIndex& index) -> std::unique_ptr<compressor::Encoder> {
    return std::make_unique<compressor::ShortestEncoder>(
        index, 1000, testsupport::TemporaryFilesInMemory(testsupport::FailingWrite{1, 1}));
  };
}

ScriptText LongLineScript() {
  return {"long.txt", "Hi\n" + testsupport::Repeated(" you", 30000) + "\nHi\n"};
}

TEST(TemporaryFileFailure, UsageIsTheTemporaryFilesFailure) {
  const compressor::Dictionary& dictionary = compressor::Dictionary::BuiltIn();
  const ScriptSource source = ScriptSource::HeldScripts({LongLineScript()});
  const auto usage =
      source.Usage(dictionary, compressor::EncoderKind::kShortest, true, SpillThatFails());
  ASSERT_TRUE(std::holds_alternative<TemporaryFileFailed>(usage));
  EXPECT_EQ(std::get<TemporaryFileFailed>(usage).error.Number(), ENOSPC);
  // The same script with files that work is counted as usual.
  EXPECT_TRUE(std::holds_alternative<ScriptUsage>(
      source.Usage(dictionary, compressor::EncoderKind::kShortest, true)));
}

TEST(TemporaryFileFailure, CompressedScriptIsTheTemporaryFilesFailure) {
  const compressor::Dictionary& dictionary = compressor::Dictionary::BuiltIn();
  const auto compressed = CompressScript(
      LongLineScript(), dictionary, compressor::EncoderKind::kShortest, true, SpillThatFails());
  ASSERT_TRUE(std::holds_alternative<TemporaryFileFailed>(compressed));
  EXPECT_EQ(std::get<TemporaryFileFailed>(compressed).error.Number(), ENOSPC);
  EXPECT_TRUE(std::holds_alternative<CompressedScript>(
      CompressScript(LongLineScript(), dictionary, compressor::EncoderKind::kShortest, true)));
}

}  // namespace
}  // namespace scriptjobs
