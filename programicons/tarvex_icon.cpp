// SPDX-License-Identifier: GPL-3.0-or-later
#include "programicons/tarvex_icon.h"

#include <QPainter>
#include <QPainterPath>

#include "windowkit/drawn_icon.h"

namespace programicons {
namespace {

void DrawIcon(QPainter& painter) {
  // A rounded tile in the blue-green of old ROM-hacking tools.
  QLinearGradient tile(0, 0, 0, 32);
  tile.setColorAt(0, QColor(40, 120, 160));
  tile.setColorAt(1, QColor(20, 70, 110));
  painter.setPen(QPen(QColor(10, 40, 70), 1));
  painter.setBrush(tile);
  painter.drawRoundedRect(QRectF(0.5, 0.5, 31, 31), 5, 5);

  // Two brackets, close together: text made shorter.
  painter.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  painter.setBrush(Qt::NoBrush);
  QPainterPath brackets;
  brackets.moveTo(14, 9);
  brackets.lineTo(11, 9);
  brackets.lineTo(11, 23);
  brackets.lineTo(14, 23);
  brackets.moveTo(18, 9);
  brackets.lineTo(21, 9);
  brackets.lineTo(21, 23);
  brackets.lineTo(18, 23);
  painter.drawPath(brackets);

  // Arrows pressing in from both sides.
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(255, 200, 60));
  painter.drawPolygon(QPolygonF({QPointF(3, 12), QPointF(8, 16), QPointF(3, 20)}));
  painter.drawPolygon(QPolygonF({QPointF(29, 12), QPointF(24, 16), QPointF(29, 20)}));
}

}  // namespace

QIcon TarvexIcon() {
  return windowkit::DrawnIcon(DrawIcon);
}

}  // namespace programicons
