// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace testsupport {

// `piece` over and over, cut to exactly `length` bytes: long texts whose
// structure a test knows, such as a periodic run or a cycled sentence.
inline std::string Repeated(std::string_view piece, std::size_t length) {
  std::string text;
  while (text.size() < length) {
    text += piece;
  }
  text.resize(length);
  return text;
}

}  // namespace testsupport
