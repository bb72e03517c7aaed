// SPDX-License-Identifier: GPL-3.0-or-later
#include "commandline/written_output.h"

#include "commandline/exit_status.h"

namespace commandline {

int StatusAfterOutput(int status, int failure, const Reporter& reporter, std::string_view written) {
  if (failure == 0) {
    return status;
  }
  const gametext::FileError error = gametext::SystemError(failure);
  if (written.empty()) {
    reporter.StreamFailed("standard output", error);
  } else {
    // One call of Say keeps the written words and the failure on the same line.
    reporter.Say(
        std::string(written) + "; " +
        housewords::StreamFailureWords("standard output could not take this report", error));
  }
  // The command's own status is dropped here: even kExitUsage, 2, comes out as 1 once the output
  // has failed.
  return kExitRefused;
}

}  // namespace commandline
