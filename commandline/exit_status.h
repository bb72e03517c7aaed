// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace commandline {

// The exit statuses of both command-line programs.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitRefused = 1;  // a refused text, image or entry, or a failed file
inline constexpr int kExitUsage = 2;

}  // namespace commandline
