// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>

#include "commandline/reporter.h"
#include "gametext/compression_table.h"

namespace tarvexcli {

// The dictionary of a ROM image, loaded as the Tarvex window loads it: a test
// byte other than 0 refuses the file, a title other than "EARTH BOUND"
// refuses it unless `force`, and the ghost's words are only said. The file is
// opened for reading only. Every refusal and failure goes to `reporter`, and
// the result is then empty.
std::optional<gametext::CompressionTable> DictionaryOfRom(const std::filesystem::path& rom,
                                                          bool force,
                                                          const commandline::Reporter& reporter);

}  // namespace tarvexcli
