// SPDX-License-Identifier: GPL-3.0-or-later
#include "systemtext/utf8_path.h"

namespace systemtext {

// Converts names both ways, on Windows through char8_t strings, which std::filesystem takes as
// UTF-8 whatever the code page, and elsewhere by copying the bytes.
std::filesystem::path PathFromUtf8(std::string_view name) {
#ifdef _WIN32
  return std::filesystem::path(std::u8string(name.begin(), name.end()));
#else
  return std::filesystem::path(std::string(name));
#endif
}

std::string Utf8FromPath(const std::filesystem::path& path) {
#ifdef _WIN32
  const std::u8string name = path.u8string();
  return std::string(name.begin(), name.end());
#else
  return path.string();
#endif
}

}  // namespace systemtext
