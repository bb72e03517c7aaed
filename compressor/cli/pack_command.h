// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>

#include "commandline/reporter.h"
#include "compressor/cli/tarvex_arguments.h"
#include "compressor/encoding/make_encoder.h"

namespace tarvexcli {

// `pack`: reads the base ROM's dictionary, makes the compressed copy of the
// project and says what it did on standard error; gives the exit status. A
// fit shows its progress on `err` as `fit` does (redrawn when
// `errIsTerminal`).
int RunPack(const PackCommand& command, const commandline::Reporter& reporter,
            const compressor::EncoderFactory& makeEncoder, std::ostream& err, bool errIsTerminal);

}  // namespace tarvexcli
