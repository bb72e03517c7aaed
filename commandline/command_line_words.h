// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace commandline {

// Whether `option` stands among the command line's options: past "--" every
// word is an operand, even one that looks like an option.
inline bool AskedFor(const std::vector<std::string>& words, std::string_view option) {
  const auto optionsEnd = std::find(words.begin(), words.end(), "--");
  return std::find(words.begin(), optionsEnd, option) != optionsEnd;
}

}  // namespace commandline
