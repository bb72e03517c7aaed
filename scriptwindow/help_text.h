// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace scriptwindow {

// What F1 shows: what the window does, the steps of its loop, its keys, and
// where the README that tells it all at length lies on this system.
std::string VesplinScriptHelpText();

}  // namespace scriptwindow
