// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <variant>

#include "compressor/dictionary/dictionary.h"
#include "compressor/encoding/make_encoder.h"
#include "scriptjobs/script_input.h"
#include "scriptjobs/temporary_file_failed.h"

namespace scriptjobs {

// A script compressed as `tarvex-cli compress [--codes] [--shortest] < FILE`
// writes it: one line of codes for each line, a refused line written empty.
struct CompressedScript {
  std::string text;
  std::size_t refusedLines = 0;
};

std::variant<CompressedScript, TemporaryFileFailed> CompressScript(
    const ScriptText& script, const compressor::Dictionary& dictionary,
    compressor::EncoderKind encoding, bool readGroups,
    const compressor::EncoderFactory& makeEncoder = compressor::MakeEncoder);

}  // namespace scriptjobs
