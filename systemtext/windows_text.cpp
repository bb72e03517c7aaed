// SPDX-License-Identifier: GPL-3.0-or-later
#include "systemtext/windows_text.h"

namespace systemtext {

// Converts in two calls: the first, given no buffer, returns the length in bytes, and the second
// fills a string of that size.
std::string Utf8FromWide(std::wstring_view wide) {
  // WideCharToMultiByte treats a length of 0 as an error, so empty text never reaches it.
  if (wide.empty()) {
    return {};
  }
  const int wideLength = static_cast<int>(wide.size());
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, text.data(), length, nullptr, nullptr);
  return text;
}

}  // namespace systemtext
