// SPDX-License-Identifier: GPL-3.0-or-later
#include "about/sys_info.h"

#include <exception>

#include "about/get_key_value.h"

namespace about {
namespace {

// Looks in two registry places for the system-information program and starts it. StartSysInfo
// turns a false answer or a standard exception into the same message.
bool TryStartSysInfo(const SysInfoServices& services) {
  std::string path;
  if (GetKeyValue(*services.registry, kHkeyLocalMachine,
                  "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH", path)) {
    // Once this value is read it decides the outcome: a failed start does not lead on to the
    // second place.
    return services.startProgram(path);
  }
  if (GetKeyValue(*services.registry, kHkeyLocalMachine,
                  "SOFTWARE\\Microsoft\\Shared Tools Location", "MSINFO", path)) {
    // This value names a folder, so "C:\MSInfo" becomes "C:\MSInfo\MSINFO32.EXE", which is checked
    // before it is started.
    const std::string program = path + "\\MSINFO32.EXE";
    return services.fileExists(program) && services.startProgram(program);
  }
  return false;
}

}  // namespace

void StartSysInfo(const SysInfoServices& services, dialogs::Dialogs& dialogs,
                  const std::string& programTitle) {
  bool started = false;
  try {
    started = TryStartSysInfo(services);
  } catch (const std::exception&) {
    started = false;
  }
  if (!started) {
    dialogs.ShowMessage({"System Information Is Unavailable At This Time", programTitle,
                         dialogs::MessageIcon::kNone, dialogs::MessageButtons::kOk});
  }
}

}  // namespace about
