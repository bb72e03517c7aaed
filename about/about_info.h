// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QPoint>
#include <QString>
#include <optional>

namespace about {

// What each program shows in its About box, and where the box opens.
struct AboutInfo {
  QString title;  // "Tarvex"
  int major = 0;
  int minor = 0;
  int revision = 0;
  QString description;
  QString disclaimer;
  // The top left corner of the client area on the screen; none: centred on
  // the screen.
  std::optional<QPoint> clientAreaAt;
  // None: the application's window icon.
  QIcon icon;
};

}  // namespace about
