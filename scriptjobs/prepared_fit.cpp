// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptjobs/prepared_fit.h"

#include "scriptjobs/ccs_module_jobs.h"

namespace scriptjobs {

// Chooses where a fit's figures come from: module counts, when present, give the code bytes and
// the summary, otherwise the script's figures do, and the refused lines come from those figures
// either way.
std::uint64_t FitCodeBytes(const FitScriptFigures& figures,
                           const std::optional<compressor::CcsCounts>& modules) {
  return modules ? modules->CodeBytes() : figures.groupBytes;
}

std::vector<std::string> FitSummaryBasis::Sentences(std::size_t changed,
                                                    const compressor::FitResult& result) const {
  if (modules) {
    return CcsFitSummary(*modules, figures.refusedLines, changed, freeSlots, result);
  }
  return FitSummary(figures, changed, freeSlots, result);
}

}  // namespace scriptjobs
