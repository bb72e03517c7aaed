// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "compressor/decoding/decompress_codes.h"

namespace compressor {

// Reads codes back as `reader` does, except that a group the dictionary and
// the character codes cannot read as text (a control code such as "[03]" or
// "[1C 02 01]", a byte without a character, entry 0, an entry with a byte
// that reads as nothing) is written back as it stands, so that a script
// compressed with its control codes reads back to the script. The groups are
// those of a script line (ScriptLineReader's grammar); only what is not such
// a group at all is refused.
std::optional<DecompressionRefusal> ReadPassingGroups(const CodeReader& reader,
                                                      std::string_view codes, std::string& text);

}  // namespace compressor
