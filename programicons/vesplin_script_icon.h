// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

namespace programicons {

// The program's icon: a page of script lines beside falling bars, drawn at
// the sizes the desktop asks for.
QIcon VesplinScriptIcon();

}  // namespace programicons
