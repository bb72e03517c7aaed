// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gametext/file_error.h"

namespace scriptjobs {

// A temporary file of the fewest-bytes encoder failed on a long line. The
// scripts were read whole long before, so it is never a script's failure.
struct TemporaryFileFailed {
  gametext::FileError error;
};

}  // namespace scriptjobs
