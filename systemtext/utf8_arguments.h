// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace systemtext {

// The words given after the program's name, in UTF-8. Windows hands main()
// its arguments in the ANSI code page, which loses every character outside
// it, so there they are read again from the UTF-16 command line.
std::vector<std::string> Utf8Arguments(int argc, char** argv);

}  // namespace systemtext
