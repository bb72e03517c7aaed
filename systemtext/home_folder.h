// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>

namespace systemtext {

// The user's home folder, where a file dialog opens when nothing is open to
// open it beside: HOME (else the account's home) on POSIX, USERPROFILE on
// Windows. Empty when the system tells none.
std::filesystem::path HomeFolder();

}  // namespace systemtext
