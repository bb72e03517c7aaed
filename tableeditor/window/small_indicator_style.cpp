// SPDX-License-Identifier: GPL-3.0-or-later
#include "tableeditor/window/small_indicator_style.h"

#include <QPainter>
#include <QPixmap>
#include <QStyleOptionButton>
#include <algorithm>

namespace tableeditor {
namespace {

// Fits option buttons into a low, narrow space. The base style is asked for its own layout first;
// if its indicator is small enough and the caption has room, all is left to it. Otherwise the
// compact rectangles take over, both in subElementRect and in drawControl, so that what Qt asks
// for and what is painted agree.
constexpr int kIndicatorSize = 12;
// Between the scaled indicator and its caption, when the style's own spacing
// leaves no room.
constexpr int kCompactSpacing = 4;

}  // namespace

// Offers the base style 12 pixels for the option indicator. A style may size it otherwise, which
// is why KeepsTheBaseLayout measures the result.
int SmallIndicatorStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                     const QWidget* widget) const {
  if (metric == PM_ExclusiveIndicatorWidth || metric == PM_ExclusiveIndicatorHeight) {
    return kIndicatorSize;
  }
  return QProxyStyle::pixelMetric(metric, option, widget);
}

// Calls the base class's subElementRect by name: the override in this class calls this method, so
// going through it would never end.
bool SmallIndicatorStyle::KeepsTheBaseLayout(const QStyleOption* option,
                                             const QWidget* widget) const {
  const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
  // Without button data there is no caption to measure, so the base layout stays.
  if (button == nullptr) {
    return true;
  }
  const QRect indicator = QProxyStyle::subElementRect(SE_RadioButtonIndicator, option, widget);
  const QRect contents = QProxyStyle::subElementRect(SE_RadioButtonContents, option, widget);
  return indicator.width() <= kIndicatorSize &&
         contents.width() > button->fontMetrics.horizontalAdvance(button->text);
}

// Centres the square in the height: a button 20 high gets a 12-pixel square 4 down, one 10 high a
// 10-pixel square. visualRect mirrors it for right-to-left layouts.
QRect SmallIndicatorStyle::CompactIndicatorRect(const QStyleOption* option) const {
  const int size = std::min(kIndicatorSize, option->rect.height());
  const QRect indicator(option->rect.x(), option->rect.y() + (option->rect.height() - size) / 2,
                        size, size);
  return visualRect(option->direction, option->rect, indicator);
}

QRect SmallIndicatorStyle::CompactContentsRect(const QStyleOption* option) const {
  // 12 + 4 = 16 pixels are taken off, so a button 33 wide leaves 17 for the caption.
  const int skip = kIndicatorSize + kCompactSpacing;
  const QRect contents(option->rect.x() + skip, option->rect.y(), option->rect.width() - skip,
                       option->rect.height());
  return visualRect(option->direction, option->rect, contents);
}

QRect SmallIndicatorStyle::subElementRect(SubElement element, const QStyleOption* option,
                                          const QWidget* widget) const {
  if ((element == SE_RadioButtonIndicator || element == SE_RadioButtonContents ||
       element == SE_RadioButtonFocusRect) &&
      !KeepsTheBaseLayout(option, widget)) {
    if (element == SE_RadioButtonIndicator) {
      return CompactIndicatorRect(option);
    }
    return CompactContentsRect(option);
  }
  return QProxyStyle::subElementRect(element, option, widget);
}

void SmallIndicatorStyle::drawControl(ControlElement element, const QStyleOption* option,
                                      QPainter* painter, const QWidget* widget) const {
  const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
  if (element != CE_RadioButton || button == nullptr || KeepsTheBaseLayout(option, widget)) {
    QProxyStyle::drawControl(element, option, painter, widget);
    return;
  }
  // The style's indicator at the size it draws it, scaled into the small one.
  QStyleOptionButton indicator = *button;
  indicator.rect = QProxyStyle::subElementRect(SE_RadioButtonIndicator, option, widget);
  // The pixmap holds nothing but the indicator, so drawing starts at its corner.
  indicator.rect.moveTopLeft(QPoint(0, 0));
  const qreal ratio = painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1.0;
  // Sized in device pixels: at a ratio of 2, an indicator of 20 by 20 gets 40 by 40, which keeps
  // it sharp when scaled.
  QPixmap drawn(indicator.rect.size() * ratio);
  drawn.setDevicePixelRatio(ratio);
  drawn.fill(Qt::transparent);
  {
    // The inner block ends this painter before the pixmap is drawn from.
    QPainter onPixmap(&drawn);
    baseStyle()->drawPrimitive(PE_IndicatorRadioButton, &indicator, &onPixmap, widget);
  }
  painter->save();
  // The hint belongs to the scaled indicator; save and restore keep it from the caller's painter.
  painter->setRenderHint(QPainter::SmoothPixmapTransform);
  painter->drawPixmap(CompactIndicatorRect(option), drawn);
  painter->restore();

  QStyleOptionButton label = *button;
  label.rect = CompactContentsRect(option);
  QProxyStyle::drawControl(CE_RadioButtonLabel, &label, painter, widget);
  if ((button->state & State_HasFocus) != 0) {
    QStyleOptionFocusRect focus;
    // Takes over the part common to all options, such as state and palette; the rectangle is then
    // replaced by the caption's.
    focus.QStyleOption::operator=(*button);
    focus.rect = label.rect;
    QProxyStyle::drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
  }
}

}  // namespace tableeditor
