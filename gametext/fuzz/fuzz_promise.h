// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>
#include <cstdlib>

namespace fuzzing {

// Ends the run at once when the fuzzed code breaks a promise, naming the
// promise and the line that checked it, so that a crash says which.
inline void Require(bool condition, const char* promise = "", unsigned line = __builtin_LINE()) {
  if (!condition) {
    std::fprintf(stderr, "promise broken (line %u): %s\n", line, promise);
    std::abort();
  }
}

}  // namespace fuzzing
