// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace systemtext {

// Makes the standard streams carry exactly the bytes the program writes and
// reads: on Windows they would otherwise turn "\n" into "\r\n", and the
// console would show UTF-8 in the ANSI code page. Call it first in main().
void PrepareStandardStreams();

// Whether standard error is a terminal, where a progress line may be redrawn
// in place; in a log it would leave a carriage return on every update.
bool StandardErrorIsTerminal();

}  // namespace systemtext
