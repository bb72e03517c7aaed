// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace compressor {

// How text taken from a file or a file name is quoted inside a message, so
// that no character of it can end, break or restyle the message: a control
// character, or a Unicode line or paragraph separator, is written as its code
// in hexadecimal ("\x00", "\x0D", "\x85", "\u2028"), in characters that every
// font can show.

// Bytes, each taken as the character of that code (Latin-1): a ROM title.
std::string VisibleBytes(std::string_view bytes);

// A file name, as UTF-8.
std::string VisiblePath(const std::filesystem::path& path);

}  // namespace compressor
