// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>

namespace tarvexcli {

// Where a text came from: a line of the input, or the command line. Its
// words are made only when a message needs them, not for every line.
struct InputLine {
  std::size_t number = 0;  // 0: the command line

  // "line 3: ", or nothing for the command line.
  std::string Prefix() const {
    return number == 0 ? std::string() : "line " + std::to_string(number) + ": ";
  }
};

}  // namespace tarvexcli
