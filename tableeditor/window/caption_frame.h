// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QGroupBox>

namespace tableeditor {

// A frame whose caption sits on its top line, so that the options placed from
// 16 pixels down clear it; some styles put the caption above the line instead.
class CaptionFrame final : public QGroupBox {
  Q_OBJECT

 public:
  using QGroupBox::QGroupBox;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace tableeditor
