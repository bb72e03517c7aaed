// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "commandline/exit_status.h"
#include "compressor/encoding/make_encoder.h"

namespace tarvexcli {

using commandline::kExitRefused;
using commandline::kExitSuccess;
using commandline::kExitUsage;

// The name that begins every message of the program.
inline constexpr std::string_view kProgramName = "tarvex-cli";

// Runs one command line (without the program's name): results to `out`,
// messages to `err`; returns the exit status. `makeEncoder` makes the
// encoders of compress; `errIsTerminal` lets a progress line be redrawn in
// place.
int RunTarvexCli(const std::vector<std::string>& words, std::istream& in, std::ostream& out,
                 std::ostream& err,
                 const compressor::EncoderFactory& makeEncoder = compressor::MakeEncoder,
                 bool errIsTerminal = false);

}  // namespace tarvexcli
