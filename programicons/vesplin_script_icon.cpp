// SPDX-License-Identifier: GPL-3.0-or-later
#include "programicons/vesplin_script_icon.h"

#include <QPainter>

#include "windowkit/drawn_icon.h"

namespace programicons {
namespace {

void DrawIcon(QPainter& painter) {
  // A rounded tile in a deep violet, apart from the other two programs' tiles.
  QLinearGradient tile(0, 0, 0, 32);
  tile.setColorAt(0, QColor(110, 70, 160));
  tile.setColorAt(1, QColor(60, 30, 100));
  painter.setPen(QPen(QColor(35, 15, 60), 1));
  painter.setBrush(tile);
  painter.drawRoundedRect(QRectF(0.5, 0.5, 31, 31), 5, 5);

  // A page of script: the whole text the dictionary is fitted to.
  painter.setPen(QPen(QColor(60, 60, 60), 0.8));
  painter.setBrush(QColor(250, 248, 240));
  painter.drawRect(QRectF(4.5, 5.5, 12, 21));
  painter.setPen(QPen(QColor(90, 90, 120), 1.4));
  for (int line = 0; line < 5; ++line) {
    const qreal y = 9.5 + line * 3.5;
    painter.drawLine(QPointF(6.5, y), QPointF(line % 2 == 0 ? 14.5 : 12.5, y));
  }

  // Bars, largest first: what each entry saves.
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(255, 200, 60));
  const qreal heights[] = {18, 13, 9, 6};
  for (int bar = 0; bar < 4; ++bar) {
    painter.drawRect(QRectF(18.5 + bar * 3, 26.5 - heights[bar], 2.2, heights[bar]));
  }
}

}  // namespace

QIcon VesplinScriptIcon() {
  return windowkit::DrawnIcon(DrawIcon);
}

}  // namespace programicons
