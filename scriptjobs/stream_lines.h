// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <istream>
#include <string_view>
#include <vector>

namespace scriptjobs {

// Hands each line of `in` to `piece` in one or more pieces without its line
// break, then calls `end`; reads in large blocks, so a line of any length
// costs no more memory than a block. A CR right before the LF, or at the very
// end, belongs to the line break; a last line without LF still counts, an
// empty remainder after the last LF does not.
template <typename OnPiece, typename OnEnd>
void ReadLines(std::istream& in, OnPiece piece, OnEnd end) {
  std::vector<char> block(1 << 16);
  bool lineOpen = false;
  bool heldCarriageReturn = false;  // the block ended right behind a CR
  for (;;) {
    const std::streamsize read =
        in.rdbuf()->sgetn(block.data(), static_cast<std::streamsize>(block.size()));
    if (read <= 0) {
      break;
    }
    std::string_view data(block.data(), static_cast<std::size_t>(read));
    while (!data.empty()) {
      const std::size_t lineFeed = data.find('\n');
      std::string_view part = data.substr(0, lineFeed);
      if (heldCarriageReturn && !part.empty()) {
        piece(std::string_view("\r"));
      }
      heldCarriageReturn = false;
      if (!part.empty() && part.back() == '\r') {
        part.remove_suffix(1);
        heldCarriageReturn = lineFeed == std::string_view::npos;
      }
      if (!part.empty()) {
        piece(part);
      }
      if (lineFeed == std::string_view::npos) {
        lineOpen = true;
        break;
      }
      end();
      lineOpen = false;
      data.remove_prefix(lineFeed + 1);
    }
  }
  if (lineOpen) {
    end();
  }
}

}  // namespace scriptjobs
