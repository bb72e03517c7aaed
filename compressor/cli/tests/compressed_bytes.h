// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <regex>
#include <string>

namespace testsupport {

// The sum of the "bytes" figures that compress --json printed, one per line.
inline long long TotalBytes(const std::string& jsonLines) {
  static const std::regex bytesField("\"bytes\": ([0-9]+)");
  long long total = 0;
  for (std::sregex_iterator match(jsonLines.begin(), jsonLines.end(), bytesField), end;
       match != end; ++match) {
    total += std::stoll((*match)[1]);
  }
  return total;
}

}  // namespace testsupport
