// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// Compares two whole images; on a difference, names the first differing
// offset or the sizes instead of printing half a megabyte. Empty when equal.
std::string DescribeDifference(const std::vector<std::uint8_t>& expected,
                               const std::vector<std::uint8_t>& actual);

// `image` with `run` written over it at `offset`.
std::vector<std::uint8_t> WithRun(std::vector<std::uint8_t> image, std::uint64_t offset,
                                  const std::vector<std::uint8_t>& run);

}  // namespace testsupport
