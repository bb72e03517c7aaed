// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace compressor {

// A script's runs in one text, and every position's window of the sixteen
// characters there in sorted order, so that the occurrences of any substring
// of up to sixteen characters are one range of that order: a substring is
// named by its length and the start of its range, with no table of its own.
class ScriptWindows {
 public:
  static constexpr std::size_t kWindow = 16;

  // Calls work(piece) once for every piece in [0, pieces), in any order, on
  // any threads, and returns once all are done; it may throw between pieces.
  using PieceRunner =
      std::function<void(std::size_t pieces, const std::function<void(std::size_t)>& work)>;

  // Calls `checkpoint`, when given, between pieces of the work of a few
  // milliseconds each, however long the script: a fit that is cancelled
  // throws from it and so abandons the building. With `runPieces`, the
  // pieces of the sorting go through it instead and leave the checkpoints
  // to it; the order is total, so it is the same however they are run.
  explicit ScriptWindows(const std::vector<std::string>& runs,
                         const std::function<void()>& checkpoint = {},
                         const PieceRunner& runPieces = {});

  // The runs, each followed by a 0 byte, then kWindow more 0 bytes.
  const std::string& Text() const { return text_; }
  std::size_t RunCount() const { return runStarts_.size(); }
  std::uint32_t RunStart(std::size_t run) const { return runStarts_[run]; }
  std::uint32_t RunEnd(std::size_t run) const { return runEnds_[run]; }
  std::uint32_t RunOf(std::uint32_t position) const { return runOf_[position]; }

  // The positions of the characters, by their windows, ties by position.
  const std::vector<std::uint32_t>& Order() const { return order_; }
  std::uint32_t RankOf(std::uint32_t position) const { return rankOf_[position]; }
  // How many characters the window at rank `rank` shares with the one in
  // front of it, within both runs; 0 for the first.
  std::uint8_t SharedWithPrevious(std::size_t rank) const { return shared_[rank]; }
  // How many characters follow `position` in its run, itself included, at
  // most kWindow.
  std::uint8_t Reach(std::uint32_t position) const;

  // The ranks of the windows that begin with `phrase` (1 to kWindow
  // characters), as [first, last); empty when none.
  std::pair<std::uint32_t, std::uint32_t> RangeOf(std::string_view phrase) const;

 private:
  std::string text_;
  std::vector<std::uint32_t> runStarts_;
  std::vector<std::uint32_t> runEnds_;
  std::vector<std::uint32_t> runOf_;
  std::vector<std::uint32_t> order_;
  std::vector<std::uint32_t> rankOf_;
  std::vector<std::uint8_t> shared_;
};

}  // namespace compressor
