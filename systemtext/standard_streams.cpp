// SPDX-License-Identifier: GPL-3.0-or-later
#include "systemtext/standard_streams.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "systemtext/windows_text.h"
#else
#include <unistd.h>
#endif

namespace systemtext {

// On Windows, switches the three standard streams to binary and both console code pages to UTF-8,
// and elsewhere changes nothing. The terminal test asks the C library about standard error's
// descriptor on either system.
void PrepareStandardStreams() {
#ifdef _WIN32
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  SetConsoleOutputCP(CP_UTF8);
  SetConsoleCP(CP_UTF8);
#endif
}

bool StandardErrorIsTerminal() {
#ifdef _WIN32
  return _isatty(_fileno(stderr)) != 0;
#else
  return isatty(STDERR_FILENO) != 0;
#endif
}

}  // namespace systemtext
