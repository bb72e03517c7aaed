// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "about/about_info.h"

namespace scriptwindow {

// What the About box shows: the program's title, Vesplin's version (the two
// programs that write the dictionary share it), its description and the
// disclaimer, centred on the screen.
about::AboutInfo VesplinScriptAboutInfo();

}  // namespace scriptwindow
