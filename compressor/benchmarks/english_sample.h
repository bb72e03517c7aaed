// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>

namespace benchmarks {

// About `size` bytes of English game dialogue, made by cycling through a fixed
// set of sentences; every character has a game code.
std::string EnglishSample(std::size_t size);

}  // namespace benchmarks
