// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "compressor/fit/dictionary_fit.h"
#include "compressor/script/ccscript_module.h"
#include "scriptjobs/fit_script.h"

namespace scriptjobs {

// What a fit's summary is made from, kept from its preparation until the
// fit ends: the request has gone to the fit by then.
struct FitSummaryBasis {
  FitScriptFigures figures;
  // What the modules count, when the fit is of modules: they are summed up
  // as modules and text strings where a script has lines.
  std::optional<compressor::CcsCounts> modules;
  std::size_t freeSlots = 0;

  // The sentences the fit says after its proposal, as tarvex-cli says them.
  std::vector<std::string> Sentences(std::size_t changed,
                                     const compressor::FitResult& result) const;
};

// A fit ready to run: the same request `tarvex-cli fit` makes of the same
// image, files (in this order), options and kept entries.
struct PreparedFit {
  compressor::FitRequest request;
  FitSummaryBasis summary;
  // Each refused line of a script or run of text of a module, "FILE:LINE:
  // reason", as tarvex-cli says it without its name; empty when they were
  // handed on as they were found.
  std::vector<std::string> refusedText;
};

// The text holds nothing a fit could use: "The script holds no text to fit
// the dictionary to."
struct NoTextToFit {
  std::vector<std::string> refusedText;
};

// The bytes beside the fitted text that the summary counts in both sizes:
// the modules' code bytes, else the script's control codes.
std::uint64_t FitCodeBytes(const FitScriptFigures& figures,
                           const std::optional<compressor::CcsCounts>& modules);

}  // namespace scriptjobs
