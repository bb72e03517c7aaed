// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace scriptwindow {

// A message as the window shows it: each of its lines (parted by "\r")
// begins with a capital. The words the window shares with the command line
// begin in lower case, where they follow "vesplin-cli: "; a line of a message
// box stands on its own. Only an ASCII letter is raised, and only at a line's
// start, so a quoted name or an entry's text is never touched.
std::string WithCapitalLineStarts(std::string message);

}  // namespace scriptwindow
