// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>

#include "compressor/cli/tarvex_arguments.h"

namespace tarvexcli {

// The first line of a table that `table` prints: "# tarvex-cli table:
// built-in dictionary", or "# tarvex-cli table: dictionary of "game.smc"",
// the file's base name as a JSON string, so that no name can break the file.
std::string TableHeader(const DictionarySource& source);

// The first line of a table that `fit --as-table` prints.
std::string FittedTableHeader(const std::filesystem::path& rom);

}  // namespace tarvexcli
