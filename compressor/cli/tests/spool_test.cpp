// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/cli/spool.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sstream>
#include <string>

#include "compressor/cli/buffered_output.h"
#include "gametext/file_error.h"
#include "gametext/tests/support/memory_temporary_files.h"

namespace tarvexcli {
namespace {

// Pieces of every length up to a few thousand, four megabytes in all: past
// the memory limit several times over.
std::string AppendPieces(Spool& spool) {
  std::string appended;
  // The step 7919 shares no factor with 5000, so no length from 0 to 4999 comes twice within 5000
  // pieces: piece 0 is empty, piece 1 has 2919 characters, piece 2 has 838.
  for (std::size_t piece = 0; appended.size() < (4u << 20); ++piece) {
    const std::string text(piece * 7919 % 5000, static_cast<char>('a' + piece % 26));
    spool.Append(text);
    appended += text;
  }
  return appended;
}

std::string Copied(Spool& spool) {
  std::ostringstream stream;
  {
    // The inner block destroys out before the stream is read, so whatever its destructor still
    // passes on is in the string.
    BufferedOutput out(stream);
    spool.CopyTo(out);
  }
  return stream.str();
}

TEST(Spool, GivesBackEverythingAppendedAndStartsAfreshWhenCleared) {
  Spool spool(testsupport::TemporaryFilesInMemory());
  const std::string appended = AppendPieces(spool);
  // Compared inside EXPECT_TRUE, so that a mismatch does not print megabytes of text.
  EXPECT_TRUE(Copied(spool) == appended);
  spool.Clear();
  EXPECT_EQ(Copied(spool), "");
  spool.Append("after");
  EXPECT_EQ(Copied(spool), "after");
}

TEST(Spool, AFileThatFailsAtAnyOfItsWritesIsAFileError) {
  for (int write = 1; write <= 3; ++write) {
    SCOPED_TRACE(write);
    // File 1 fails at this write. The pieces must fill enough of it to reach the third write, or
    // the loop gets to ADD_FAILURE.
    Spool spool(testsupport::TemporaryFilesInMemory({{1, write}}));
    try {
      AppendPieces(spool);
      ADD_FAILURE() << "no write failed";
    } catch (const gametext::FileError& error) {
      EXPECT_EQ(error.Number(), ENOSPC);
    }
  }
}

}  // namespace
}  // namespace tarvexcli
