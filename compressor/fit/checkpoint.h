// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

namespace compressor {

// How many of a script's characters are indexed between two checkpoints:
// windows sorted, merged or walked, entries of an array first written. A few
// milliseconds of work.
inline constexpr std::size_t kCheckpointPiece = std::size_t{1} << 16;

inline void PassCheckpoint(const std::function<void()>& checkpoint) {
  if (checkpoint) {
    checkpoint();
  }
}

// Makes `values` `size` copies of `value`, a piece at a time with a
// checkpoint before each: the first writes to megabytes of fresh memory can
// take tens of milliseconds.
template <typename T>
void AssignInPieces(std::vector<T>& values, std::size_t size, const T& value,
                    const std::function<void()>& checkpoint) {
  values.clear();
  values.reserve(size);
  for (std::size_t from = 0; from < size; from += kCheckpointPiece) {
    PassCheckpoint(checkpoint);
    values.resize(std::min(from + kCheckpointPiece, size), value);
  }
}

}  // namespace compressor
