// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "about/about_info.h"

namespace compressor {

// What Tarvex's About box shows: its title, version, description and
// disclaimer, centred on the screen.
about::AboutInfo TarvexAboutInfo();

}  // namespace compressor
