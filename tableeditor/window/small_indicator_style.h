#pragma once

#include <QProxyStyle>

namespace tableeditor {

// Draws option buttons with an indicator that fits their 13-pixel height.
class SmallIndicatorStyle final : public QProxyStyle {
  Q_OBJECT

 public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;
};

}  // namespace tableeditor
