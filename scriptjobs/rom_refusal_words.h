// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>

#include "gametext/rom_checks.h"

namespace scriptjobs {

// Why an image's dictionary is refused, as the programs that read an image
// for the compressor say it, naming the image as a JSON string.
std::string TestByteRefusalWords(const std::filesystem::path& rom,
                                 const gametext::RomImageCheck& check);
// Without what the user may do about it: `--force` on the command line, a
// question in a window.
std::string OtherTitleWords(const std::filesystem::path& rom, const gametext::RomImageCheck& check);

}  // namespace scriptjobs
