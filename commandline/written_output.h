// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "commandline/reporter.h"

namespace commandline {

// The exit status of a program whose command gave `status`, once its output
// has been flushed: `status` when every byte reached standard output, else
// kExitRefused with the failure reported. `failure` is the system's error
// number of the write that failed, 0 for none.
int StatusAfterOutput(int status, int failure, const Reporter& reporter);

}  // namespace commandline
