// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "compressor/dictionary/rom_dictionary.h"
#include "gametext/compression_table.h"
#include "scriptjobs/fit_script.h"

namespace scriptjobs {

// A proposal as `tarvex-cli fit` prints it: `vesplin-cli list` lines.
std::string ProposalListText(const Proposal& proposal);

// The whole dictionary with the proposal as a table file, as
// `tarvex-cli fit --as-table` prints it for `image`.
std::string ProposalTableText(const std::filesystem::path& image,
                              const compressor::RomDictionary& dictionary,
                              const gametext::CompressionTable& fitted);

}  // namespace scriptjobs
