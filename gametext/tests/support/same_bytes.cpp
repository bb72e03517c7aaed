// SPDX-License-Identifier: GPL-3.0-or-later
#include "gametext/tests/support/same_bytes.h"

#include <algorithm>
#include <cstdio>

namespace testsupport {

// Compares two byte images, sizes first and then byte by byte, and makes altered copies of them.
std::string DescribeDifference(const std::vector<std::uint8_t>& expected,
                               const std::vector<std::uint8_t>& actual) {
  char text[128];
  if (expected.size() != actual.size()) {
    std::snprintf(text, sizeof text, "size %zu, expected %zu", actual.size(), expected.size());
    return text;
  }
  // Only one end is passed, which is valid because the sizes are equal here.
  const auto differs = std::mismatch(expected.begin(), expected.end(), actual.begin()).first;
  if (differs == expected.end()) {
    return {};
  }
  const auto offset = static_cast<std::size_t>(differs - expected.begin());
  std::snprintf(text, sizeof text, "byte at 0x%zX is 0x%02X, expected 0x%02X", offset,
                static_cast<unsigned>(actual[offset]), static_cast<unsigned>(expected[offset]));
  return text;
}

// Works on its own copy, so the caller's image stays as it is. The run must fit: nothing grows the
// image if offset plus run length passes its end.
std::vector<std::uint8_t> WithRun(std::vector<std::uint8_t> image, std::uint64_t offset,
                                  const std::vector<std::uint8_t>& run) {
  std::copy(run.begin(), run.end(), image.begin() + static_cast<std::ptrdiff_t>(offset));
  return image;
}

}  // namespace testsupport
