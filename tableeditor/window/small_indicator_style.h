// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

namespace tableeditor {

// Draws option buttons with an indicator that fits their 13-pixel height.
// A style that sizes its indicator and spacing by its own measures (some
// desktop styles do) would leave too little room for the caption; there the
// style's indicator is drawn scaled down and the caption follows it closely.
class SmallIndicatorStyle final : public QProxyStyle {
  Q_OBJECT

 public:
  using QProxyStyle::QProxyStyle;

  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;
  QRect subElementRect(SubElement element, const QStyleOption* option,
                       const QWidget* widget = nullptr) const override;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget = nullptr) const override;

 private:
  bool KeepsTheBaseLayout(const QStyleOption* option, const QWidget* widget) const;
  QRect CompactIndicatorRect(const QStyleOption* option) const;
  QRect CompactContentsRect(const QStyleOption* option) const;
};

}  // namespace tableeditor
