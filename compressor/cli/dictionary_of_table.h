// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>

#include "commandline/reporter.h"
#include "compressor/dictionary/table_dictionary.h"

namespace tarvexcli {

// The dictionary a table file gives. A refused file is named with the line
// at fault (FILE:LINE) to `reporter`, as is a file that could not be read, and
// the result is then empty; the number of lines passed over, if any, is said
// in one line.
std::optional<compressor::TableDictionary> DictionaryOfTable(const std::filesystem::path& table,
                                                             const commandline::Reporter& reporter);

}  // namespace tarvexcli
