// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <string_view>
#include <vector>

#include "compressor/fit/script_windows.h"

namespace compressor {

// The two encodings as the fit measures them, on a script's windows: at each
// position a set of flags, one for each length of phrase that the dictionary
// holds there, so that a parse is array look-ups with no text compared. The
// rules are the encoders' (a character one byte, a phrase of 2 to 16
// characters two), and a test holds both parses to MakeEncoder's encoders.
//
// An entry of one character is not marked. The fewest-bytes encoding never
// pays two bytes for a character, but the greedy one takes such an entry's
// code wherever nothing longer matches; with one in the dictionary, a fit
// for the greedy encoding aims at a size a little off the one it reports.
class PhraseMaskParse {
 public:
  // What the parses call after each run by default: nothing.
  struct IgnoreRun {
    void operator()(std::uint32_t /*characters*/) const {}
  };

  static constexpr std::size_t kShortestPhrase = 2;
  static constexpr std::size_t kLongestPhrase = ScriptWindows::kWindow;
  static constexpr std::uint32_t kUnreached = std::numeric_limits<std::uint32_t>::max() / 2;

  // `windows` must outlive the parse. No phrase is marked at first.
  // `checkpoint` is called as ScriptWindows calls it.
  explicit PhraseMaskParse(const ScriptWindows& windows,
                           const std::function<void()>& checkpoint = {});

  // Marks, or unmarks, the phrase of `length` characters (2 to 16) at the
  // positions of the windows ranked [first, last).
  void Mark(std::uint32_t first, std::uint32_t last, std::size_t length, bool on);

  // Marks `text` wherever the script holds it, as a dictionary entry takes
  // part in the encodings; a text of fewer than 2 or more than 16 characters
  // marks nothing. Returns at how many positions it is marked.
  std::size_t MarkText(std::string_view text);

  // The flags at `position`: bit (length - 2) for each phrase there.
  std::uint16_t PhrasesAt(std::uint32_t position) const { return mask_[position]; }

  static std::uint32_t LengthOfBit(std::uint32_t bits) {
    return static_cast<std::uint32_t>(std::countr_zero(bits)) + std::uint32_t{kShortestPhrase};
  }

  // The fewest bytes of the script, each run on its own. Afterwards
  // CostTo(p) is the fewest bytes from the start of p's run up to p, and
  // CostFrom(p) from p to the end of its run. Calls onPhrase(position,
  // length) for each phrase of one best parse, in the order of the text: at
  // each step the longest piece that stays on a best parse. Calls
  // onRun(characters) after each run, so that a long parse can be stopped
  // between runs by throwing from it.
  template <typename OnPhrase, typename OnRun = IgnoreRun>
  std::uint64_t Shortest(OnPhrase onPhrase, OnRun onRun = {}) {
    return ShortestOfRuns(0, windows_.RunCount(), onPhrase, onRun);
  }

  // The same for the runs [firstRun, endRun) alone, which touches the costs
  // of their positions only: runs apart may be parsed on threads apart.
  template <typename OnPhrase, typename OnRun = IgnoreRun>
  std::uint64_t ShortestOfRuns(std::size_t firstRun, std::size_t endRun, OnPhrase onPhrase,
                               OnRun onRun = {});

  std::uint32_t CostTo(std::uint32_t position) const { return forward_[position]; }
  std::uint32_t CostFrom(std::uint32_t position) const { return backward_[position]; }

  // The bytes of the greedy encoding, each run on its own: at each position
  // the longest phrase marked there. Calls onPhrase(position, length) for
  // each phrase it takes, in the order of the text, and onRun as Shortest
  // does.
  template <typename OnPhrase, typename OnRun = IgnoreRun>
  std::uint64_t Greedy(OnPhrase onPhrase, OnRun onRun = {}) const {
    return GreedyOfRuns(0, windows_.RunCount(), onPhrase, onRun);
  }

  // The same for the runs [firstRun, endRun) alone.
  template <typename OnPhrase, typename OnRun = IgnoreRun>
  std::uint64_t GreedyOfRuns(std::size_t firstRun, std::size_t endRun, OnPhrase onPhrase,
                             OnRun onRun = {}) const;

 private:
  const ScriptWindows& windows_;
  std::vector<std::uint16_t> mask_;
  std::vector<std::uint32_t> forward_;
  std::vector<std::uint32_t> backward_;
};

// In the header so that the fit's hot loop and what it does with each phrase
// are compiled as one.
template <typename OnPhrase, typename OnRun>
std::uint64_t PhraseMaskParse::ShortestOfRuns(std::size_t firstRun, std::size_t endRun,
                                              OnPhrase onPhrase, OnRun onRun) {
  std::uint64_t total = 0;
  for (std::size_t run = firstRun; run < endRun; ++run) {
    const std::uint32_t start = windows_.RunStart(run);
    const std::uint32_t end = windows_.RunEnd(run);
    std::fill(forward_.begin() + start, forward_.begin() + end + 1, kUnreached);
    forward_[start] = 0;
    for (std::uint32_t at = start; at < end; ++at) {
      const std::uint32_t cost = forward_[at];
      forward_[at + 1] = std::min(forward_[at + 1], cost + 1);
      for (std::uint32_t bits = PhrasesAt(at); bits != 0; bits &= bits - 1) {
        const std::uint32_t length = LengthOfBit(bits);
        forward_[at + length] = std::min(forward_[at + length], cost + 2);
      }
    }
    backward_[end] = 0;
    for (std::uint32_t at = end; at-- > start;) {
      std::uint32_t cost = backward_[at + 1] + 1;
      for (std::uint32_t bits = PhrasesAt(at); bits != 0; bits &= bits - 1) {
        cost = std::min(cost, backward_[at + LengthOfBit(bits)] + 2);
      }
      backward_[at] = cost;
    }
    total += backward_[start];
    // The path of this run while its costs are still near in memory.
    for (std::uint32_t at = start; at != end;) {
      std::uint32_t step = 1;
      for (std::uint32_t bits = PhrasesAt(at); bits != 0; bits &= bits - 1) {
        const std::uint32_t length = LengthOfBit(bits);
        if (backward_[at + length] + 2 == backward_[at]) {
          step = length;
        }
      }
      if (step > 1) {
        onPhrase(at, step);
      }
      at += step;
    }
    onRun(end - start);
  }
  return total;
}

template <typename OnPhrase, typename OnRun>
std::uint64_t PhraseMaskParse::GreedyOfRuns(std::size_t firstRun, std::size_t endRun,
                                            OnPhrase onPhrase, OnRun onRun) const {
  std::uint64_t total = 0;
  for (std::size_t run = firstRun; run < endRun; ++run) {
    const std::uint32_t end = windows_.RunEnd(run);
    for (std::uint32_t at = windows_.RunStart(run); at < end;) {
      const std::uint32_t bits = PhrasesAt(at);
      if (bits == 0) {
        ++total;
        ++at;
        continue;
      }
      // The longest phrase is the highest flag: length 2 is bit 0, so the
      // bit width is the length less one.
      const std::uint32_t length = static_cast<std::uint32_t>(std::bit_width(bits)) + 1;
      onPhrase(at, length);
      total += 2;
      at += length;
    }
    onRun(end - windows_.RunStart(run));
  }
  return total;
}

}  // namespace compressor
