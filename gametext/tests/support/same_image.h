// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "gametext/tests/support/same_bytes.h"

namespace testsupport {

// EXPECT_TRUE(SameImage(before, after)): on a difference, says where it is
// instead of printing both images.
inline testing::AssertionResult SameImage(const std::vector<std::uint8_t>& expected,
                                          const std::vector<std::uint8_t>& actual) {
  const std::string difference = DescribeDifference(expected, actual);
  if (difference.empty()) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << difference;
}

}  // namespace testsupport
