// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptwindow/window/vesplin_script_about.h"

#include "programicons/vesplin_script_icon.h"
#include "scriptwindow/program_title.h"

namespace scriptwindow {

about::AboutInfo VesplinScriptAboutInfo() {
  about::AboutInfo info;
  info.title = QString::fromUtf8(kProgramTitle);
  info.major = VESPLIN_VERSION_MAJOR;
  info.minor = VESPLIN_VERSION_MINOR;
  info.revision = VESPLIN_VERSION_PATCH;
  info.description = QStringLiteral(
      "This fits the dictionary to a whole script and writes it into the ROM image.");
  // Of the three programs, this one rewrites most of an image at once.
  info.disclaimer = QStringLiteral("Warning: keep the copy it saves.");
  info.icon = programicons::VesplinScriptIcon();
  return info;
}

}  // namespace scriptwindow
