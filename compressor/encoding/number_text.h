// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace compressor {

// A whole number with a leading blank when zero or positive and a minus sign
// when negative: " 32", " 0", "-5".
std::string NumberText(std::int64_t number);

}  // namespace compressor
