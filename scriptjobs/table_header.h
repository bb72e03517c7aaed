// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace scriptjobs {

// The first line of a table that `table` prints: "# tarvex-cli table:
// built-in dictionary", or "# tarvex-cli table: dictionary of "game.smc"",
// the file's base name as a JSON string, so that no name can break the file.
// `dictionaryFile` is the image or table the dictionary was read from, none
// for the built-in one.
std::string TableHeader(const std::optional<std::filesystem::path>& dictionaryFile);

// The first line of a table that `fit --as-table` prints.
std::string FittedTableHeader(const std::filesystem::path& rom);

}  // namespace scriptjobs
