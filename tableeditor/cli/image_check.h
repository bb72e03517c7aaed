// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>

#include "commandline/reporter.h"
#include "gametext/byte_file.h"

namespace vesplincli {

// Whether a command may go on with `image`, the file opened for `rom`: it is
// checked as tarvex-cli checks an image before reading its dictionary, the
// test byte, then the title, which `force` lets pass. A refusal, or a failure
// of the file, is said in tarvex-cli's words, and the answer is then no.
bool ImagePassesChecks(gametext::ByteFile& image, const std::filesystem::path& rom, bool force,
                       const commandline::Reporter& reporter);

}  // namespace vesplincli
