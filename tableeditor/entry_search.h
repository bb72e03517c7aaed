// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "gametext/compression_table.h"

namespace tableeditor {

// The lowest index from 1 to 767 whose entry equals `text` exactly, case and
// blanks included. Index 0 is never compared.
std::optional<std::size_t> FindEntry(const gametext::CompressionTable& table,
                                     std::string_view text);

}  // namespace tableeditor
