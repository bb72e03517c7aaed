// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace scriptwindow {

// The program's name wherever it shows or registers it: the window's caption,
// the application name, the title of its messages and its About box.
inline constexpr char kProgramTitle[] = "Vesplin Script";

}  // namespace scriptwindow
