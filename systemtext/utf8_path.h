// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace systemtext {

// File names travel through the programs as UTF-8. A std::filesystem::path
// made from a plain std::string reads it in the ANSI code page on Windows, so
// every conversion goes through these two. Elsewhere the bytes pass unchanged,
// whatever they are.
std::filesystem::path PathFromUtf8(std::string_view name);
std::string Utf8FromPath(const std::filesystem::path& path);

}  // namespace systemtext
