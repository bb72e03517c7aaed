#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace compressor {

// How text taken from a file or a file name is quoted inside a message, so
// that no character of it can end, break or restyle the message: control
// characters become their visible pictures (NUL as "␀", carriage return as
// "␍", DEL as "␡"); C1 controls and the Unicode line and paragraph separators,
// which have no picture, become "�".

// Bytes, each taken as the character of that code (Latin-1): a ROM title.
std::string VisibleBytes(std::string_view bytes);

// A file name, as UTF-8.
std::string VisiblePath(const std::filesystem::path& path);

}  // namespace compressor
