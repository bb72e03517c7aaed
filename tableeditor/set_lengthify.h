// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

#include "gametext/game_text.h"

namespace tableeditor {

// Brings `InText` to exactly `Length` bytes: cut to its first `Length` bytes
// when longer, otherwise padded on the right with `Character`.
gametext::GameText SetLengthify(const gametext::GameText& InText, std::size_t Length,
                                gametext::GameByte Character);

}  // namespace tableeditor
