// SPDX-License-Identifier: GPL-3.0-or-later
#include "systemtext/utf8_arguments.h"

#ifdef _WIN32
#include "systemtext/windows_text.h"
#endif

namespace systemtext {

#ifdef _WIN32

// Returns the words after the program's name, on Windows by splitting the UTF-16 command line
// again and converting each word with Utf8FromWide. If that split fails, argv is used as it came.
std::vector<std::string> Utf8Arguments(int argc, char** argv) {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) {
    return {argv + (argc > 0 ? 1 : 0), argv + argc};
  }
  std::vector<std::string> words;
  for (int at = 1; at < count; ++at) {
    words.push_back(Utf8FromWide(wide[at]));
  }
  // CommandLineToArgvW allocates the array, and its caller must free it with LocalFree.
  LocalFree(wide);
  return words;
}

#else

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
  // With argc 0 the range must start at argv itself, or it would begin past its end.
  return {argv + (argc > 0 ? 1 : 0), argv + argc};
}

#endif

}  // namespace systemtext
