#include "windowkit/caption_room_style.h"

#include <QStyleOption>

namespace windowkit {

QRect CaptionRoomStyle::subElementRect(SubElement element, const QStyleOption* option,
                                       const QWidget* widget) const {
  QRect room = QProxyStyle::subElementRect(element, option, widget);
  if (element != SE_PushButtonContents || option == nullptr) {
    return room;
  }
  const int needed = option->fontMetrics.height();
  if (room.height() >= needed) {
    return room;
  }
  // The frame is drawn in the button's outermost pixel.
  constexpr int kFrame = 1;
  const QRect inside = option->rect.adjusted(kFrame, kFrame, -kFrame, -kFrame);
  room.setTop(inside.top());
  room.setBottom(inside.bottom());
  return room;
}

}  // namespace windowkit
