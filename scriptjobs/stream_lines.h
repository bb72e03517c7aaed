// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>
#include <utility>

namespace scriptjobs {

// Splits bytes into lines as they arrive, block by block, from a file,
// standard input or memory alike: hands each line to `piece` in one or more
// pieces without its line break, then calls `end`. A line of any length
// costs no memory here. A CR right before the LF, or at the very end, belongs
// to the line break; a last line without LF still counts, an empty remainder
// after the last LF does not.
template <typename OnPiece, typename OnEnd>
class LineSplitter {
 public:
  LineSplitter(OnPiece piece, OnEnd end) : piece_(std::move(piece)), end_(std::move(end)) {}

  void Feed(std::string_view data) {
    while (!data.empty()) {
      const std::size_t lineFeed = data.find('\n');
      std::string_view part = data.substr(0, lineFeed);
      if (heldCarriageReturn_ && !part.empty()) {
        piece_(std::string_view("\r"));
      }
      heldCarriageReturn_ = false;
      if (!part.empty() && part.back() == '\r') {
        part.remove_suffix(1);
        heldCarriageReturn_ = lineFeed == std::string_view::npos;
      }
      if (!part.empty()) {
        piece_(part);
      }
      if (lineFeed == std::string_view::npos) {
        lineOpen_ = true;
        return;
      }
      end_();
      lineOpen_ = false;
      data.remove_prefix(lineFeed + 1);
    }
  }

  // The bytes have ended: a last line without LF is ended too.
  void Finish() {
    if (lineOpen_) {
      end_();
      lineOpen_ = false;
    }
    heldCarriageReturn_ = false;
  }

 private:
  OnPiece piece_;
  OnEnd end_;
  bool lineOpen_ = false;
  bool heldCarriageReturn_ = false;  // the block ended right behind a CR
};

}  // namespace scriptjobs
