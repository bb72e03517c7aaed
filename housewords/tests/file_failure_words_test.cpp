// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "gametext/file_error.h"
#include "gametext/temporary_file.h"
#include "housewords/file_words.h"
#include "housewords/json_string.h"
#include "systemtext/utf8_path.h"

namespace housewords {
namespace {

// The system's number is shown as the system gave it; a number the file
// layer gave its own finding never is, for it would read as the system's.
TEST(FileFailureWords, GiveTheSystemsNumberAndNeverTheFileLayersOwn) {
  const std::string tooShort = "The file is too short: it ends before file offset 0x8BE3D.";
  const std::string temporaryFolder =
      "the temporary folder " + JsonString(systemtext::Utf8FromPath(gametext::TemporaryFolder())) +
      " cannot be used: ";
  const struct {
    gametext::FileError error;
    std::string words;
  } cases[] = {
      {gametext::SystemError(ENOENT),
       "error " + std::to_string(ENOENT) + ": " + gametext::SystemError(ENOENT).Description()},
      {gametext::FileError(EACCES, "The file is in use by another program."),
       "error " + std::to_string(EACCES) + ": The file is in use by another program."},
      {gametext::FileLayerError(gametext::kFileEndsEarlyError, tooShort), tooShort},
      {gametext::FileLayerError(EACCES, "the file is read-only, so it is not replaced"),
       "the file is read-only, so it is not replaced"},
      // Our own words, never the original windows' where they differ.
      {gametext::FileLayerError(gametext::kFileEndsEarlyError,
                                "The file ends before the compression table is complete.",
                                "The file ends before the dictionary is complete."),
       "The file ends before the dictionary is complete."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words);
    EXPECT_EQ(FileErrorWords(c.error), c.words);
    EXPECT_EQ(FileFailureWords("notes.smc", c.error), "\"notes.smc\": " + c.words);
    EXPECT_EQ(StreamFailureWords("standard input", c.error), "standard input: " + c.words);
    EXPECT_EQ(TemporaryFileFailureWords(c.error), temporaryFolder + c.words);
  }
}

}  // namespace
}  // namespace housewords
