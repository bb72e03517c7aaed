// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "compressor/fit/dictionary_fit.h"

namespace scriptjobs {

// Where a fit is, as the programs show it while it runs: the stage, the round
// within a stage that has rounds, and the script's size so far once known
// ("swapping phrases, round 3, 10421 bytes"), counted as the fit's summary
// counts it: the fitted text with `codeBytes` (FitCodeBytes) added, so that
// the last size shown and the size with the proposal can be compared.
std::string FitProgressWords(const compressor::FitProgress& progress, std::uint64_t codeBytes);

}  // namespace scriptjobs
