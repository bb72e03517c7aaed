// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace gametext {

// Upper-case hexadecimal without leading zeros ("0", "1F", "8BE3D"): the form
// every message of both programs gives a byte, an offset or a number in.
std::string HexText(std::uint64_t value);

// Appends `byte` as two upper-case hexadecimal digits ("0C"): the one writer
// of a byte wherever the code notation or a control-code group is written.
void AppendHexByte(std::string& text, std::uint8_t byte);

}  // namespace gametext
