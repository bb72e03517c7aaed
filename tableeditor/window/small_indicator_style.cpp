#include "tableeditor/window/small_indicator_style.h"

namespace tableeditor {

int SmallIndicatorStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                     const QWidget* widget) const {
  if (metric == PM_ExclusiveIndicatorWidth || metric == PM_ExclusiveIndicatorHeight) {
    return 12;
  }
  return QProxyStyle::pixelMetric(metric, option, widget);
}

}  // namespace tableeditor
