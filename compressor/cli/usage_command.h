// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <istream>
#include <ostream>

#include "commandline/reporter.h"
#include "compressor/cli/tarvex_arguments.h"
#include "compressor/dictionary/dictionary.h"
#include "compressor/encoding/make_encoder.h"
#include "scriptjobs/ccs_dictionary_in_use.h"

namespace tarvexcli {

// `tarvex-cli usage`: encodes every line of the script with `dictionary` and
// prints what each entry from [15 01] to [17 FF] earned on it, then the
// script's figures. Refused lines are told to `reporter` and left out; the
// exit status is then kExitRefused. Nothing is printed when a file of the
// script could not be read. Modules are read as their first line says with
// `inUse` (scriptjobs::ReadThroughDictionaryLine).
int RunEntryUsage(const EntryUsageCommand& command, const compressor::Dictionary& dictionary,
                  std::istream& in, std::ostream& out, const commandline::Reporter& reporter,
                  const compressor::EncoderFactory& makeEncoder,
                  const scriptjobs::CcsDictionaryInUse* inUse = nullptr);

}  // namespace tarvexcli
