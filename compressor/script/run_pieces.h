// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace compressor {

// What an encoder is handed at once. An encoder holds the codes that one
// piece settles until it passes them on, so a run of text of any length goes
// in pieces of this size, as a script's lines come from its file.
inline constexpr std::size_t kRunPieceBytes = std::size_t{1} << 16;

// Calls `take` with each piece of `text` in order; the pieces may end inside
// a UTF-8 character, which every encoder takes.
template <typename PieceTaker>
void ForEachRunPiece(std::string_view text, const PieceTaker& take) {
  for (std::size_t at = 0; at < text.size(); at += kRunPieceBytes) {
    take(text.substr(at, std::min(kRunPieceBytes, text.size() - at)));
  }
}

}  // namespace compressor
