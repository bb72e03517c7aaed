// SPDX-License-Identifier: GPL-3.0-or-later
#include "programicons/vesplin_icon.h"

#include <QPainter>
#include <QPainterPath>

#include "windowkit/drawn_icon.h"

namespace programicons {
namespace {

// Paints an open book with a pen lying across it, and hands this routine to windowkit::DrawnIcon,
// whose result becomes the QIcon. The shapes keep within a square of about 32 units, and later
// ones cover earlier ones, so cover, pages, text and pen must be drawn in that order.
void DrawIcon(QPainter& painter) {
  // Cover.
  painter.setPen(QPen(QColor(60, 30, 20), 1.0));
  painter.setBrush(QColor(150, 40, 40));
  painter.drawRoundedRect(QRectF(2.5, 7.5, 27, 20), 2, 2);

  // Two pages.
  painter.setPen(QPen(QColor(110, 100, 90), 0.8));
  painter.setBrush(QColor(250, 246, 232));
  painter.drawRect(QRectF(4.5, 6.5, 11.5, 18));
  painter.drawRect(QRectF(16, 6.5, 11.5, 18));

  // Lines of text.
  painter.setPen(QPen(QColor(70, 90, 150), 1.2));
  for (int line = 0; line < 4; ++line) {
    const double y = 10 + line * 3.5;
    painter.drawLine(QPointF(6.5, y), QPointF(14, y));
    // The right page has text only at y = 10 and 13.5; at y = 17 a line would run into the pen.
    if (line < 2) {
      painter.drawLine(QPointF(18, y), QPointF(25.5, y));
    }
  }

  // A pen writing on the right page.
  QPainterPath pen;
  pen.moveTo(19, 22);
  pen.lineTo(29, 12);
  pen.lineTo(31, 14);
  pen.lineTo(21, 24);
  pen.closeSubpath();
  painter.setPen(QPen(QColor(40, 40, 40), 0.8));
  painter.setBrush(QColor(230, 180, 40));
  painter.drawPath(pen);
  // The nib shares the edge from (19, 22) to (21, 24) with the pen's body, so the two must be
  // moved together.
  QPainterPath nib;
  nib.moveTo(19, 22);
  nib.lineTo(21, 24);
  nib.lineTo(17.5, 25.5);
  nib.closeSubpath();
  painter.setBrush(QColor(40, 40, 40));
  painter.drawPath(nib);
}

}  // namespace

QIcon VesplinIcon() {
  return windowkit::DrawnIcon(DrawIcon);
}

}  // namespace programicons
