// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cerrno>

namespace testsupport {

// The error of opening a folder as a file: Windows refuses it as it refuses
// any access it does not allow, instead of saying what the path is.
#ifdef _WIN32
inline constexpr int kFolderError = EACCES;
#else
inline constexpr int kFolderError = EISDIR;
#endif

}  // namespace testsupport
