// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "compressor/dictionary/rom_dictionary.h"
#include "compressor/encoding/make_encoder.h"
#include "scriptjobs/fit_script.h"
#include "scriptjobs/script_input.h"

namespace scriptjobs {

// A fit ready to run: the same request `tarvex-cli fit` makes of the same
// image, files (in this order), options and kept entries.
struct PreparedFit {
  compressor::FitRequest request;
  scriptjobs::FitScriptFigures figures;
  // "FILE:LINE: reason", as tarvex-cli says it without its name.
  std::vector<std::string> refusedLines;
};

// The scripts hold no text a fit could use: "The script holds no text to fit
// the dictionary to."
struct NoTextToFit {
  std::vector<std::string> refusedLines;
};

std::variant<PreparedFit, NoTextToFit> PrepareFit(const std::vector<ScriptText>& scripts,
                                                  const compressor::RomDictionary& dictionary,
                                                  bool readGroups, compressor::EncoderKind encoding,
                                                  const std::set<std::size_t>& kept);

}  // namespace scriptjobs
