// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string_view>
#include <utility>

#include "gametext/byte_order_mark.h"

namespace scriptjobs {

// Splits bytes into lines as they arrive, block by block, from a file,
// standard input or memory alike: hands each line to `piece` in one or more
// pieces without its line break, then calls `end`. A line of any length
// costs no memory here. A CR right before the LF, or at the very end, belongs
// to the line break; a last line without LF still counts, an empty remainder
// after the last LF does not. A UTF-8 byte-order mark at the very start is
// dropped, even when it comes split across blocks.
template <typename OnPiece, typename OnEnd>
class LineSplitter {
 public:
  LineSplitter(OnPiece piece, OnEnd end) : piece_(std::move(piece)), end_(std::move(end)) {}

  void Feed(std::string_view data) {
    data = PastByteOrderMark(data);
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
    HandOnHeldStart();
    if (lineOpen_) {
      end_();
      lineOpen_ = false;
    }
    heldCarriageReturn_ = false;
  }

 private:
  // The part of `data` that follows the byte-order mark, once the start has
  // been told apart from one. Bytes that began like a mark but were none are
  // handed on first.
  std::string_view PastByteOrderMark(std::string_view data) {
    constexpr std::string_view mark = gametext::kUtf8ByteOrderMark;
    while (!startTold_ && !data.empty()) {
      if (data.front() != mark[markBytesSeen_]) {
        HandOnHeldStart();
        break;
      }
      data.remove_prefix(1);
      if (++markBytesSeen_ == mark.size()) {
        startTold_ = true;
      }
    }
    return data;
  }

  // Ends the wait for a byte-order mark: what was held of one was text.
  void HandOnHeldStart() {
    if (startTold_) {
      return;
    }
    startTold_ = true;
    if (markBytesSeen_ > 0) {
      piece_(gametext::kUtf8ByteOrderMark.substr(0, markBytesSeen_));
      lineOpen_ = true;
    }
  }

  OnPiece piece_;
  OnEnd end_;
  bool lineOpen_ = false;
  bool heldCarriageReturn_ = false;  // the block ended right behind a CR
  bool startTold_ = false;           // whether the start is past any mark
  std::size_t markBytesSeen_ = 0;    // of a mark that may still be one
};

}  // namespace scriptjobs
