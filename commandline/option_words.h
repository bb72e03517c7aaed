// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "commandline/common_requests.h"

namespace commandline {

struct KnownOption {
  std::string_view name;  // "--rom"
  // Empty for a flag; else the option takes a value ("--rom FILE" or
  // "--rom=FILE") and this is the usage message when it is missing.
  std::string_view missingValue;
};

struct OptionWords {
  std::vector<std::string> operands;
  std::set<std::string, std::less<>> flags;
  std::map<std::string, std::string, std::less<>> values;  // the last one given wins
};

// Sorts a command line into operands and the options of `options`: "-" is an
// operand, and past "--" every word is one. Any other word starting with "-"
// is an unknown option.
std::variant<OptionWords, UsageError> ReadOptionWords(const std::vector<std::string>& words,
                                                      std::span<const KnownOption> options);

}  // namespace commandline
