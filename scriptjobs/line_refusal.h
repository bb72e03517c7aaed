// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "compressor/script/line_outcome.h"

namespace scriptjobs {

// The words for a refused line of compress, usage and fit: a character
// without a code, codes that would not read back as the text, or a group
// that is no group. `refused` holds no size.
std::string LineRefusalMessage(const compressor::LineOutcome& refused);

}  // namespace scriptjobs
