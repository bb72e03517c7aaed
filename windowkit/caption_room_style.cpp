// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowkit/caption_room_style.h"

#include <QStyleOptionButton>
#include <QWidget>

namespace windowkit {

// Heightens a push button's caption rectangle when the font needs more room than the style leaves.
// Both the layout query and the label drawing pass through Roomier, which changes only top and
// bottom, so the horizontal placement stays the style's own.
QRect CaptionRoomStyle::Roomier(QRect room, const QRect& whole, int needed) {
  if (room.height() >= needed) {
    return room;
  }
  // The frame is drawn in the button's outermost pixel.
  constexpr int kFrame = 1;
  const QRect inside = whole.adjusted(kFrame, kFrame, -kFrame, -kFrame);
  // For a button 17 pixels high, rows 1 to 15 remain, which is 15 pixels even if the font needs
  // more.
  room.setTop(inside.top());
  room.setBottom(inside.bottom());
  return room;
}

QRect CaptionRoomStyle::subElementRect(SubElement element, const QStyleOption* option,
                                       const QWidget* widget) const {
  const QRect room = QProxyStyle::subElementRect(element, option, widget);
  if (element != SE_PushButtonContents || option == nullptr) {
    return room;
  }
  return Roomier(room, option->rect, option->fontMetrics.height());
}

void CaptionRoomStyle::drawControl(ControlElement element, const QStyleOption* option,
                                   QPainter* painter, const QWidget* widget) const {
  const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
  if (element != CE_PushButtonLabel || button == nullptr || widget == nullptr) {
    QProxyStyle::drawControl(element, option, painter, widget);
    return;
  }
  // The option is const and belongs to the caller, so a copy carries the new rectangle.
  QStyleOptionButton roomier(*button);
  // The full height comes from the widget, since the option's rectangle may already be reduced to
  // the label's.
  roomier.rect = Roomier(button->rect, widget->rect(), button->fontMetrics.height());
  QProxyStyle::drawControl(element, &roomier, painter, widget);
}

}  // namespace windowkit
