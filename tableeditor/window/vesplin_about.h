// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "about/about_info.h"

namespace tableeditor {

// What Vesplin's About box shows, and where it opens.
about::AboutInfo VesplinAboutInfo();

}  // namespace tableeditor
