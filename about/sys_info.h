// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "about/registry.h"
#include "dialogs/dialogs.h"

namespace about {

// What starting the system-information program needs from the platform.
struct SysInfoServices {
  std::shared_ptr<Registry> registry;
  // Whether a file of that name exists (a folder does not count).
  std::function<bool(const std::string& path)> fileExists;
  // Starts the program at `path` in a normal window that takes the focus,
  // without waiting for it; false when it could not be started.
  std::function<bool(const std::string& path)> startProgram;
};

// The registry, the file test and the program start of this platform. Where
// there is no Windows registry, every look-up finds nothing.
SysInfoServices PlatformSysInfoServices();

// Starts the system-information program that the registry names, or tells the
// user, in a message titled `programTitle`, that there is none.
void StartSysInfo(const SysInfoServices& services, dialogs::Dialogs& dialogs,
                  const std::string& programTitle);

}  // namespace about
