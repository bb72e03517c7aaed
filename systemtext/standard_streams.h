#pragma once

namespace systemtext {

// Makes the standard streams carry exactly the bytes the program writes and
// reads: on Windows they would otherwise turn "\n" into "\r\n", and the
// console would show UTF-8 in the ANSI code page. Call it first in main().
void PrepareStandardStreams();

}  // namespace systemtext
