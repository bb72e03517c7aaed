// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include <Qt>

class QScreen;
class QWidget;

namespace windowkit {

// A fixed single border with a title bar and a close box, without minimise or
// maximise buttons; `kind` is Qt::Window or Qt::Dialog.
Qt::WindowFlags FixedBorderFlags(Qt::WindowType kind);

// The window's font at `pointSize`, which its captions were sized for.
void SetPointSize(QWidget& window, double pointSize);

// Places the client area of `clientSize` in the middle of the screen's
// available area; without a screen the window stays where it is.
void CentreOnScreen(QWidget& window, QSize clientSize, const QScreen* screen);

}  // namespace windowkit
