// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "scriptjobs/pack_project.h"

namespace scriptjobs {

// What a pack did or why it did nothing, as the programs say it, one
// sentence a line, without their name. `dictionary` is the one the pack was
// asked to use.
std::vector<std::string> PackWords(const PackOutcome& outcome, const PackRequest& request,
                                   const PackDictionary& dictionary);

// Whether the outcome is the user's mistake in naming PROJECT or OUT rather
// than a failure.
bool IsPackUsageMistake(const PackOutcome& outcome);

}  // namespace scriptjobs
