// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "gametext/file_error.h"

namespace housewords {

// A file as the programs name it: its name as a JSON string, so that no name
// can break the line it stands in.
std::string FileNameWords(const std::filesystem::path& file);

// What failed, as the programs say it: the system's number and description
// ("error 2: No such file or directory"), or only the description of what
// the file layer found itself ("The file is too short: ..."), whose number is
// not the system's and is never shown as if it were.
std::string FileErrorWords(const gametext::FileError& error);

// A failure of the file system as the programs say it, without their name:
// the stream, or the file's name as a JSON string, then FileErrorWords.
std::string StreamFailureWords(std::string_view stream, const gametext::FileError& error);
std::string FileFailureWords(const std::filesystem::path& file, const gametext::FileError& error);
// A failure of a temporary file, named by the folder it was made in and
// called the temporary folder: the file itself has no name that would tell
// the user anything, and the folder is one the user never named.
std::string TemporaryFileFailureWords(const gametext::FileError& error);

}  // namespace housewords
