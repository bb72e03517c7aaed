// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <random>
#include <string>
#include <string_view>

namespace testsupport {

// `length` characters drawn from `alphabet`; a small alphabet makes phrases
// match often.
inline std::string RandomText(std::mt19937& random, std::string_view alphabet, std::size_t length) {
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::string text;
  for (std::size_t k = 0; k < length; ++k) {
    text.push_back(alphabet[pick(random)]);
  }
  return text;
}

}  // namespace testsupport
