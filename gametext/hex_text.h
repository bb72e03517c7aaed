// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace gametext {

// Upper-case hexadecimal without leading zeros ("0", "1F", "8BE3D"): the form
// every message of both programs gives a byte, an offset or a number in.
std::string HexText(std::uint64_t value);

}  // namespace gametext
