// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowkit/fixed_window.h"

#include <QFont>
#include <QRect>
#include <QScreen>
#include <QWidget>

namespace windowkit {

// Helpers for windows of fixed design: border flags, font size and centred placement.
// CustomizeWindowHint turns off the default title bar hints, so the wanted ones are named one by
// one.
Qt::WindowFlags FixedBorderFlags(Qt::WindowType kind) {
  return kind | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
}

void SetPointSize(QWidget& window, double pointSize) {
  // Changing a copy keeps the font's family and weight.
  QFont font = window.font();
  font.setPointSizeF(pointSize);
  window.setFont(font);
}

void CentreOnScreen(QWidget& window, QSize clientSize, const QScreen* screen) {
  if (screen == nullptr) {
    return;
  }
  // setGeometry places the client area; the frame sits around it.
  QRect place(QPoint(), clientSize);
  // moveCenter shifts the rectangle without resizing it, so the client size survives.
  place.moveCenter(screen->availableGeometry().center());
  window.setGeometry(place);
}

}  // namespace windowkit
