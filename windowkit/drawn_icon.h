// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

class QPainter;

namespace windowkit {

// An icon drawn afresh at each size the desktop asks for, so that it stays
// sharp; `draw` paints on a 32 by 32 unit canvas, antialiased.
QIcon DrawnIcon(void (*draw)(QPainter& painter));

}  // namespace windowkit
