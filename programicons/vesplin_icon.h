// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

namespace programicons {

// The editor's own icon, drawn at each size so that it stays sharp: an open
// dictionary with a pen.
QIcon VesplinIcon();

}  // namespace programicons
