// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>

#include "gametext/rom_checks.h"

namespace housewords {

// Why an image is refused, as the programs that check an image before they
// read its dictionary say it, naming the image as a JSON string.
std::string TestByteRefusalWords(const std::filesystem::path& rom,
                                 const gametext::RomImageCheck& check);
// Without what the user may do about it: `--force` on the command line, a
// question in a window.
std::string OtherTitleWords(const std::filesystem::path& rom, const gametext::RomImageCheck& check);

// Either of the two above, as `refusal` (not kNone) says.
std::string ImageRefusalWords(const std::filesystem::path& rom, gametext::RomImageRefusal refusal,
                              const gametext::RomImageCheck& check);

// The refusal as both command-line programs say it, a title other than the
// game's with the option that goes past it; `refusal` is not kNone.
std::string CommandLineRefusalWords(const std::filesystem::path& rom,
                                    gametext::RomImageRefusal refusal,
                                    const gametext::RomImageCheck& check);

}  // namespace housewords
