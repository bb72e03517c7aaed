// SPDX-License-Identifier: GPL-3.0-or-later
#include "systemtext/home_folder.h"

#include <cstdlib>

#ifdef _WIN32
#include <cwchar>
#else
#include <pwd.h>
#include <unistd.h>
#endif

namespace systemtext {

// Asks the environment first and gives an empty path when no source names a folder; a variable set
// to nothing counts as unset, so HOME="" falls through to the account's record.
std::filesystem::path HomeFolder() {
#ifdef _WIN32
  if (const wchar_t* profile = _wgetenv(L"USERPROFILE"); profile != nullptr && *profile != 0) {
    return std::filesystem::path(profile);
  }
  return {};
#else
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != 0) {
    return std::filesystem::path(home);
  }
  if (const passwd* account = getpwuid(getuid());
      account != nullptr && account->pw_dir != nullptr) {
    // The path copies the name, since a later getpwuid may overwrite its record.
    return std::filesystem::path(account->pw_dir);
  }
  return {};
#endif
}

}  // namespace systemtext
