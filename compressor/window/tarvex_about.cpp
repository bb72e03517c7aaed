// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/window/tarvex_about.h"

#include "compressor/window/program_title.h"
#include "programicons/tarvex_icon.h"

namespace compressor {

// Fills a fresh record for the About box at each call, with the same title and icon as the main
// window and the version taken from the TARVEX_VERSION values.
about::AboutInfo TarvexAboutInfo() {
  about::AboutInfo info;
  info.title = QString::fromUtf8(kProgramTitle);
  info.major = TARVEX_VERSION_MAJOR;
  info.minor = TARVEX_VERSION_MINOR;
  info.revision = TARVEX_VERSION_PATCH;
  info.description = QStringLiteral("This badly compresses text in Earthbound style.");
  info.disclaimer = QStringLiteral("Warning: Oh, wait. Nevermind.");
  info.icon = programicons::TarvexIcon();
  return info;
}

}  // namespace compressor
