// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowkit/drawn_icon.h"

#include <QPainter>
#include <QPixmap>

namespace windowkit {

// Runs one drawing routine at five pixel sizes and gathers the results in a single icon.
QIcon DrawnIcon(void (*draw)(QPainter& painter)) {
  QIcon icon;
  for (const int size : {16, 24, 32, 48, 64}) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    {
      // The painter must end before the pixmap is handed on, hence the inner block.
      QPainter painter(&pixmap);
      painter.setRenderHint(QPainter::Antialiasing);
      // Size 16 scales by 0.5, size 64 by 2.
      painter.scale(size / 32.0, size / 32.0);
      draw(painter);
    }
    icon.addPixmap(pixmap);
  }
  return icon;
}

}  // namespace windowkit
