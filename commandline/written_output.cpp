// SPDX-License-Identifier: GPL-3.0-or-later
#include "commandline/written_output.h"

#include "commandline/exit_status.h"

namespace commandline {

int StatusAfterOutput(int status, int failure, const Reporter& reporter) {
  if (failure == 0) {
    return status;
  }
  // The incoming status is dropped from here on: kExitSuccess with a nonzero `failure` still ends
  // as kExitRefused.
  reporter.StreamFailed("standard output", gametext::SystemError(failure));
  return kExitRefused;
}

}  // namespace commandline
