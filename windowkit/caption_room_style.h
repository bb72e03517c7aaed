// SPDX-License-Identifier: GPL-3.0-or-later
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
  // Some styles lay the caption out by their own measure rather than by the
  // proxy's, so the caption is drawn in the roomier rectangle too.
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget = nullptr) const override;

 private:
  // `room` with the height of the button `whole` less its frame, where `room`
  // is lower than `needed`.
  static QRect Roomier(QRect room, const QRect& whole, int needed);
};

}  // namespace windowkit
