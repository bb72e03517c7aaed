// SPDX-License-Identifier: GPL-3.0-or-later
#include "tableeditor/window/vesplin_about.h"

#include "tableeditor/window/program_title.h"

namespace tableeditor {

// Builds the About box's contents afresh on each call and returns them by value: the title is
// decoded as UTF-8 from the shared constant, and the version comes from the three version macros.
about::AboutInfo VesplinAboutInfo() {
  about::AboutInfo info;
  info.title = QString::fromUtf8(kProgramTitle);
  info.major = VESPLIN_VERSION_MAJOR;
  info.minor = VESPLIN_VERSION_MINOR;
  info.revision = VESPLIN_VERSION_PATCH;
  info.description = QStringLiteral(
      "This edits the compression table without a separate table-file hex editor, and much "
      "faster.");
  info.disclaimer = QStringLiteral("Warning: ...");
  info.clientAreaAt = QPoint(156, 129);
  return info;
}

}  // namespace tableeditor
