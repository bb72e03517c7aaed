// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>

#include "commandline/reporter.h"
#include "compressor/cli/tarvex_arguments.h"

namespace tarvexcli {

// `tarvex-cli check --ccs --rom IMAGE PATH...`: whether IMAGE holds the
// dictionary every module names, for a build script to run after the
// project's compile. Exit 0, said on standard output, when it does; exit 1
// naming the modules and, when a dictionary module gives their dictionary's
// bytes, the first entry that differs, when it does not; exit 1 too when no
// module names a dictionary or one names a dictionary without a fingerprint.
int RunCheck(const CheckCommand& command, std::ostream& out, const commandline::Reporter& reporter);

}  // namespace tarvexcli
