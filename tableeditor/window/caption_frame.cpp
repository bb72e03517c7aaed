// SPDX-License-Identifier: GPL-3.0-or-later
#include "tableeditor/window/caption_frame.h"

#include <QPainter>

namespace tableeditor {

// Paints the group box itself: first a frame whose top line runs at half the caption's height,
// then a filled patch that breaks the line and carries the caption.
void CaptionFrame::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const QFontMetrics metrics = fontMetrics();
  const int lineTop = metrics.height() / 2;
  painter.setPen(palette().color(QPalette::Mid));
  // With a one-pixel pen the outline ends one pixel right of and below the rectangle, so both
  // edges are pulled in to stay inside the widget.
  painter.drawRect(rect().adjusted(0, lineTop, -1, -1));

  const QRect caption(5, 0, metrics.horizontalAdvance(title()) + 4, metrics.height());
  painter.fillRect(caption, palette().color(QPalette::Window));
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(caption, Qt::AlignCenter | Qt::TextSingleLine, title());
}

}  // namespace tableeditor
