// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <ostream>
#include <string_view>
#include <utility>
#include <vector>

namespace housewords {

struct ListedEntry {
  std::size_t index;
  std::string_view text;
};

// Prints dictionary entries as the command-line programs list them: one line
// each, the code, a tab and the text as a JSON string ("[15 01]\t\" in the \""),
// or with `json` one array of {"index", "code", "text"}, one entry a line.
void PrintEntries(std::ostream& out, const std::vector<ListedEntry>& entries, bool json);

}  // namespace housewords
