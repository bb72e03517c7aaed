// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>

#include "commandline/reporter.h"
#include "compressor/dictionary/rom_dictionary.h"

namespace tarvexcli {

// The dictionary of a ROM image, loaded as the Tarvex window loads it, with
// the bytes each entry takes in the image from the same read: a test byte
// other than 0 refuses the file, a title other than "EARTH BOUND" refuses it
// unless `force`, and the ghost's words are only said. The file is opened
// for reading only. Every refusal and failure goes to `reporter`, and the
// result is then empty.
std::optional<compressor::RomDictionary> DictionaryOfRom(const std::filesystem::path& rom,
                                                         bool force,
                                                         const commandline::Reporter& reporter);

}  // namespace tarvexcli
