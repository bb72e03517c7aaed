// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/fit/script_windows.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <memory>
#include <utility>

#include "compressor/fit/checkpoint.h"

namespace compressor {
namespace {

// Eight characters as one number that sorts as they do.
std::uint64_t BigEndianAt(const std::string& text, std::size_t at) {
  std::uint64_t value = 0;
  for (std::size_t k = 0; k < 8; ++k) {
    // The first character ends up in the top byte. Without the cast, a character of 0x80 or more
    // could be sign-extended, and its ones would overwrite the bytes already gathered.
    value = (value << 8) | static_cast<unsigned char>(text[at + k]);
  }
  return value;
}

// The 16 characters from `position`, the first eight in `high` and the next eight in `low`, so
// that ordering two windows takes at most three integer comparisons.
struct Window {
  std::uint64_t high;
  std::uint64_t low;
  std::uint32_t position;
};

// Counts the equal leading characters: the highest differing bit lies in the first character that
// differs. With "abc" against "abx", c ^ x is 0x1b, so 19 leading zeros give 19 / 8 = 2. Run ends
// are not seen here, so the caller has to cap the count.
std::size_t CommonBytes(const Window& a, const Window& b) {
  if (a.high != b.high) {
    return static_cast<std::size_t>(std::countl_zero(a.high ^ b.high)) / 8;
  }
  if (a.low != b.low) {
    return 8 + static_cast<std::size_t>(std::countl_zero(a.low ^ b.low)) / 8;
  }
  return 16;
}

bool Before(const Window& a, const Window& b) {
  if (a.high != b.high) {
    return a.high < b.high;
  }
  if (a.low != b.low) {
    return a.low < b.low;
  }
  // Windows of equal text are told apart by position, so no two compare equal and the unstable
  // std::sort still has one possible result.
  return a.position < b.position;
}

constexpr std::size_t kPiece = kCheckpointPiece;

// Merges the sorted [from, middle) and [middle, to) of `source` into the same
// places of `target`.
void MergeInPieces(const Window* source, std::size_t from, std::size_t middle, std::size_t to,
                   Window* target, const std::function<void()>& checkpoint) {
  std::size_t left = from;
  std::size_t right = middle;
  std::size_t out = from;
  while (left < middle && right < to) {
    PassCheckpoint(checkpoint);
    for (const std::size_t end = std::min(out + kPiece, to);
         out < end && left < middle && right < to; ++out) {
      target[out] = Before(source[right], source[left]) ? source[right++] : source[left++];
    }
  }
  PassCheckpoint(checkpoint);
  // One half is used up by now, so one of these two copies moves nothing. When `middle` equals
  // `to`, the loop above did not run and the first copy carries the whole stretch across.
  out = static_cast<std::size_t>(std::copy(source + left, source + middle, target + out) - target);
  std::copy(source + right, source + to, target + out);
}

// Sorted in pieces that are then merged, so that the checkpoint comes every
// piece however long the script; the order is total, so the result is the one
// a single sort gives.
void SortInPieces(std::vector<Window>& windows, const std::function<void()>& checkpoint,
                  const ScriptWindows::PieceRunner& runPieces) {
  const std::size_t count = windows.size();
  const auto sortPiece = [&windows, count](std::size_t piece) {
    const std::size_t from = piece * kPiece;
    std::sort(windows.data() + from, windows.data() + std::min(from + kPiece, count), Before);
  };
  const std::size_t pieces = (count + kPiece - 1) / kPiece;
  if (runPieces) {
    // The pieces cover separate ranges of `windows`, so the runner may sort them at the same time
    // and in any order.
    runPieces(pieces, sortPiece);
  } else {
    for (std::size_t piece = 0; piece < pieces; ++piece) {
      PassCheckpoint(checkpoint);
      sortPiece(piece);
    }
  }
  if (count <= kPiece) {
    return;
  }
  // Left unwritten, so that its pages are first touched by the merges piece
  // by piece: touching many megabytes at once can take tens of milliseconds
  // without a checkpoint.
  const auto spare = std::make_unique_for_overwrite<Window[]>(count);
  Window* source = windows.data();
  Window* target = spare.get();
  // Each round doubles the sorted stretches and swaps the two buffers. A stretch without a partner
  // is still copied, since the next round reads from the other buffer.
  for (std::size_t width = kPiece; width < count; width *= 2) {
    for (std::size_t from = 0; from < count; from += 2 * width) {
      MergeInPieces(source, from, std::min(from + width, count), std::min(from + 2 * width, count),
                    target, checkpoint);
    }
    std::swap(source, target);
  }
  // After an odd number of rounds the result lies in the spare buffer and must come back: two
  // pieces take one round and are copied, three take two rounds and are already in place.
  for (std::size_t from = 0; source != windows.data() && from < count; from += kPiece) {
    PassCheckpoint(checkpoint);
    std::copy(source + from, source + std::min(from + kPiece, count), windows.data() + from);
  }
}

}  // namespace

ScriptWindows::ScriptWindows(const std::vector<std::string>& runs,
                             const std::function<void()>& checkpoint,
                             const PieceRunner& runPieces) {
  // Room for each run with its closing '\0', and a window's length of padding at the end. Runs
  // "ab" and "c" need 16 + 3 + 2 = 21.
  std::size_t total = kWindow;
  for (const std::string& run : runs) {
    total += run.size() + 1;
  }
  text_.reserve(total);
  runOf_.reserve(total);
  std::size_t sinceCheckpoint = 0;
  for (const std::string& run : runs) {
    if ((sinceCheckpoint += run.size() + 1) >= kPiece) {
      PassCheckpoint(checkpoint);
      sinceCheckpoint = 0;
    }
    runStarts_.push_back(static_cast<std::uint32_t>(text_.size()));
    text_.append(run);
    runEnds_.push_back(static_cast<std::uint32_t>(text_.size()));
    text_.push_back('\0');
    // The closing '\0' belongs to the run before it, so Reach gives 0 there.
    runOf_.resize(text_.size(), static_cast<std::uint32_t>(runStarts_.size() - 1));
  }
  // The padding lets a window at the last character read its full 16 characters inside `text_`.
  // Its run number is one past the last run, so Reach must not be asked about it.
  text_.append(kWindow, '\0');
  runOf_.resize(text_.size(), static_cast<std::uint32_t>(runStarts_.size()));

  std::vector<Window> windows;
  windows.reserve(text_.size() - kWindow - runs.size());
  for (std::size_t at = 0; at + kWindow < text_.size(); ++at) {
    if (at % kPiece == 0) {
      PassCheckpoint(checkpoint);
    }
    // No window starts at a closing '\0', so a position ranked below belongs to a character of a
    // run.
    if (text_[at] != '\0') {
      windows.push_back(
          {BigEndianAt(text_, at), BigEndianAt(text_, at + 8), static_cast<std::uint32_t>(at)});
    }
  }
  SortInPieces(windows, checkpoint, runPieces);
  // Grown a piece at a time rather than sized at once, so that their pages
  // are first touched between checkpoints.
  order_.reserve(windows.size());
  shared_.reserve(windows.size());
  // The maximum stays as the rank of positions where no window starts.
  AssignInPieces(rankOf_, text_.size(), std::numeric_limits<std::uint32_t>::max(), checkpoint);
  for (std::size_t rank = 0; rank < windows.size(); ++rank) {
    if (rank % kPiece == 0) {
      PassCheckpoint(checkpoint);
    }
    const std::uint32_t position = windows[rank].position;
    order_.push_back(position);
    rankOf_[position] = static_cast<std::uint32_t>(rank);
    std::size_t common = 0;
    if (rank > 0) {
      // Equal bytes may go on past the end of a run, so both reaches cap them. Two runs "ab" in a
      // row have windows sharing "ab" and the '\0', 3 bytes, but the count kept is 2. Rank 0 has
      // no window before it and keeps 0.
      common = std::min({CommonBytes(windows[rank - 1], windows[rank]),
                         static_cast<std::size_t>(Reach(position)),
                         static_cast<std::size_t>(Reach(windows[rank - 1].position))});
    }
    shared_.push_back(static_cast<std::uint8_t>(common));
  }
}

// How many characters a phrase starting here can have before its run ends, at most 16: 5 at
// position 15 of a run ending at 20. The position must lie in a run or on its closing '\0'.
std::uint8_t ScriptWindows::Reach(std::uint32_t position) const {
  const std::uint32_t end = runEnds_[runOf_[position]];
  return static_cast<std::uint8_t>(std::min<std::size_t>(end - position, kWindow));
}

// Two binary searches over the sorted windows give the half-open range of ranks that begin with
// `phrase`. If the windows begin "ab", "ab", "ac", then "ab" gives {0, 2}. A phrase that is not
// found gives an empty range, and an empty phrase gives every rank. The phrase must have at most
// 16 characters, because windows equal that far are ordered by position and not by what follows.
std::pair<std::uint32_t, std::uint32_t> ScriptWindows::RangeOf(std::string_view phrase) const {
  const auto prefix = [&](std::uint32_t position) {
    return std::string_view(text_).substr(position, phrase.size());
  };
  const auto first = std::partition_point(order_.begin(), order_.end(),
                                          [&](std::uint32_t p) { return prefix(p) < phrase; });
  // From `first` on no prefix sorts below the phrase, so the equal ones stand together at the
  // front, as this search requires.
  const auto last = std::partition_point(first, order_.end(),
                                         [&](std::uint32_t p) { return prefix(p) == phrase; });
  return {static_cast<std::uint32_t>(first - order_.begin()),
          static_cast<std::uint32_t>(last - order_.begin())};
}

}  // namespace compressor
