#pragma once

#include <QProxyStyle>

namespace windowkit {

// Gives a push button's caption the button's whole height, less its frame,
// where the style's own margins leave less room than the font needs. The
// buttons of the windows keep their designed sizes (some are 17 pixels high),
// and some styles (the Windows one among them) keep so much margin that a
// caption would be cut; where the caption fits, nothing changes.
class CaptionRoomStyle final : public QProxyStyle {
  Q_OBJECT

 public:
  using QProxyStyle::QProxyStyle;

  QRect subElementRect(SubElement element, const QStyleOption* option,
                       const QWidget* widget = nullptr) const override;
};

}  // namespace windowkit
