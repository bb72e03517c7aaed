// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "compressor/dictionary/rom_dictionary.h"
#include "compressor/encoding/make_encoder.h"
#include "compressor/script/ccscript_module.h"
#include "scriptjobs/ccs_module_jobs.h"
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
  // What the modules count, when the fit is of modules.
  std::optional<compressor::CcsCounts> modules;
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

// The same of modules, as `tarvex-cli fit --ccs` makes it: their runs of text
// are the lines, and the entries of the codes they hold are kept.
std::variant<PreparedFit, NoTextToFit> PrepareCcsFit(const std::vector<LoadedCcsModule>& modules,
                                                     const compressor::RomDictionary& dictionary,
                                                     compressor::EncoderKind encoding,
                                                     const std::set<std::size_t>& kept);

// The bytes beside the fitted text that the summary counts in both sizes:
// the modules' code bytes, else the script's control codes.
std::uint64_t FitCodeBytes(const FitScriptFigures& figures,
                           const std::optional<compressor::CcsCounts>& modules);

// The sentences the fit says after it, as tarvex-cli says them.
std::vector<std::string> PreparedFitSummary(const FitScriptFigures& figures,
                                            const std::optional<compressor::CcsCounts>& modules,
                                            std::size_t changed, std::size_t freeSlots,
                                            const compressor::FitResult& result);

}  // namespace scriptjobs
