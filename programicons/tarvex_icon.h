// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

namespace programicons {

// Tarvex's icon: a row of code brackets squeezed between two arrows, drawn at
// the sizes the desktop asks for.
QIcon TarvexIcon();

}  // namespace programicons
