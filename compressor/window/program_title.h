// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace compressor {

// Tarvex's name wherever the program shows or registers it: the window's
// caption, the application name, the title of its messages and its About box.
inline constexpr char kProgramTitle[] = "Tarvex";

}  // namespace compressor
