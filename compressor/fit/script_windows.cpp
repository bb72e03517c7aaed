// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/fit/script_windows.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace compressor {
namespace {

// Eight characters as one number that sorts as they do.
std::uint64_t BigEndianAt(const std::string& text, std::size_t at) {
  std::uint64_t value = 0;
  for (std::size_t k = 0; k < 8; ++k) {
    value = (value << 8) | static_cast<unsigned char>(text[at + k]);
  }
  return value;
}

struct Window {
  std::uint64_t high;
  std::uint64_t low;
  std::uint32_t position;
};

std::size_t CommonBytes(const Window& a, const Window& b) {
  if (a.high != b.high) {
    return static_cast<std::size_t>(std::countl_zero(a.high ^ b.high)) / 8;
  }
  if (a.low != b.low) {
    return 8 + static_cast<std::size_t>(std::countl_zero(a.low ^ b.low)) / 8;
  }
  return 16;
}

}  // namespace

ScriptWindows::ScriptWindows(const std::vector<std::string>& runs) {
  std::size_t total = kWindow;
  for (const std::string& run : runs) {
    total += run.size() + 1;
  }
  text_.reserve(total);
  runOf_.reserve(total);
  for (const std::string& run : runs) {
    runStarts_.push_back(static_cast<std::uint32_t>(text_.size()));
    text_.append(run);
    runEnds_.push_back(static_cast<std::uint32_t>(text_.size()));
    text_.push_back('\0');
    runOf_.resize(text_.size(), static_cast<std::uint32_t>(runStarts_.size() - 1));
  }
  text_.append(kWindow, '\0');
  runOf_.resize(text_.size(), static_cast<std::uint32_t>(runStarts_.size()));

  std::vector<Window> windows;
  windows.reserve(text_.size() - kWindow - runs.size());
  for (std::size_t at = 0; at + kWindow < text_.size(); ++at) {
    if (text_[at] != '\0') {
      windows.push_back(
          {BigEndianAt(text_, at), BigEndianAt(text_, at + 8), static_cast<std::uint32_t>(at)});
    }
  }
  std::sort(windows.begin(), windows.end(), [](const Window& a, const Window& b) {
    if (a.high != b.high) {
      return a.high < b.high;
    }
    if (a.low != b.low) {
      return a.low < b.low;
    }
    return a.position < b.position;
  });
  order_.resize(windows.size());
  shared_.resize(windows.size());
  rankOf_.assign(text_.size(), std::numeric_limits<std::uint32_t>::max());
  for (std::size_t rank = 0; rank < windows.size(); ++rank) {
    const std::uint32_t position = windows[rank].position;
    order_[rank] = position;
    rankOf_[position] = static_cast<std::uint32_t>(rank);
    if (rank > 0) {
      const std::size_t common = std::min(
          {CommonBytes(windows[rank - 1], windows[rank]), static_cast<std::size_t>(Reach(position)),
           static_cast<std::size_t>(Reach(windows[rank - 1].position))});
      shared_[rank] = static_cast<std::uint8_t>(common);
    }
  }
}

std::uint8_t ScriptWindows::Reach(std::uint32_t position) const {
  const std::uint32_t end = runEnds_[runOf_[position]];
  return static_cast<std::uint8_t>(std::min<std::size_t>(end - position, kWindow));
}

std::pair<std::uint32_t, std::uint32_t> ScriptWindows::RangeOf(std::string_view phrase) const {
  const auto prefix = [&](std::uint32_t position) {
    return std::string_view(text_).substr(position, phrase.size());
  };
  const auto first = std::partition_point(order_.begin(), order_.end(),
                                          [&](std::uint32_t p) { return prefix(p) < phrase; });
  const auto last = std::partition_point(first, order_.end(),
                                         [&](std::uint32_t p) { return prefix(p) == phrase; });
  return {static_cast<std::uint32_t>(first - order_.begin()),
          static_cast<std::uint32_t>(last - order_.begin())};
}

}  // namespace compressor
