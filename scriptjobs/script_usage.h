// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "compressor/dictionary/dictionary.h"
#include "compressor/encoding/make_encoder.h"
#include "scriptjobs/script_text.h"
#include "scriptjobs/temporary_file_failed.h"
#include "scriptjobs/usage_tally.h"

namespace scriptjobs {

// What each entry earns on the scripts, and the scripts' figures: what
// `tarvex-cli usage [--codes] [--shortest] FILES` prints for them.
struct ScriptUsage {
  std::vector<scriptjobs::EntryUsageRow> rows;  // entries 1 to 767
  scriptjobs::EntryUsageFigures figures;
  // "FILE:LINE: reason", as tarvex-cli says it without its name.
  std::vector<std::string> refusedLines;
};

std::variant<ScriptUsage, TemporaryFileFailed> UsageOfScripts(
    const std::vector<ScriptText>& scripts, const compressor::Dictionary& dictionary,
    compressor::EncoderKind encoding, bool readGroups,
    const compressor::EncoderFactory& makeEncoder = compressor::MakeEncoder);

}  // namespace scriptjobs
