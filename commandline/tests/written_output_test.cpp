// SPDX-License-Identifier: GPL-3.0-or-later
#include "commandline/written_output.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sstream>
#include <string>
#include <system_error>

#include "commandline/exit_status.h"

namespace commandline {
namespace {

TEST(StatusAfterOutput, AFailedWriteEndsInExitOneWithTheSystemsWords) {
  // Two rows without a failure keep their status and expect silence. The two with one expect
  // kExitRefused, whether the command itself had succeeded or refused.
  const struct {
    int status;
    int failure;
    int expected;
    std::string err;
  } cases[] = {
      {kExitSuccess, 0, kExitSuccess, ""},
      {kExitRefused, 0, kExitRefused, ""},
      {kExitSuccess, ENOSPC, kExitRefused,
       "tarvex-cli: standard output: error " + std::to_string(ENOSPC) + ": " +
           std::generic_category().message(ENOSPC) + "\n"},
      {kExitRefused, EPIPE, kExitRefused,
       "tarvex-cli: standard output: error " + std::to_string(EPIPE) + ": " +
           std::generic_category().message(EPIPE) + "\n"},
  };
  for (const auto& c : cases) {
    // A fresh stream for each row, so that the comparison sees this row's message alone.
    std::ostringstream err;
    // The last argument is left out, so the written words are empty and the failure is reported as
    // that of the stream.
    EXPECT_EQ(StatusAfterOutput(c.status, c.failure, Reporter("tarvex-cli", err)), c.expected);
    EXPECT_EQ(err.str(), c.err);
  }
}

// What was written is said when the report of it cannot be, so that exit
// status 1 never hides a write; without a failure nothing is said.
TEST(StatusAfterOutput, AFailedReportOfAWriteSaysWhatWasWritten) {
  // Built from the running system's number and message for ENOSPC, since both can differ between
  // platforms.
  const std::string full =
      "error " + std::to_string(ENOSPC) + ": " + std::generic_category().message(ENOSPC) + "\n";
  // The first row has words to tell but no failure, so they stay unsaid. The last has a failure
  // but empty words, and expects the same form of message as a call without the argument.
  const struct {
    int status;
    int failure;
    std::string written;
    int expected;
    std::string err;
  } cases[] = {
      {kExitSuccess, 0, "3 entries changed", kExitSuccess, ""},
      {kExitSuccess, ENOSPC, "3 entries changed", kExitRefused,
       "vesplin-cli: 3 entries changed; standard output could not take this report: " + full},
      {kExitSuccess, ENOSPC, "", kExitRefused, "vesplin-cli: standard output: " + full},
  };
  for (const auto& c : cases) {
    std::ostringstream err;
    EXPECT_EQ(StatusAfterOutput(c.status, c.failure, Reporter("vesplin-cli", err), c.written),
              c.expected);
    EXPECT_EQ(err.str(), c.err);
  }
}

}  // namespace
}  // namespace commandline
