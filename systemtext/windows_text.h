// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/windows_api.h"
// After windows.h, which it needs.
#include <shellapi.h>

#include <string>
#include <string_view>

namespace systemtext {

// UTF-16 as Windows gives it, in UTF-8; a lone surrogate becomes U+FFFD.
std::string Utf8FromWide(std::wstring_view wide);

}  // namespace systemtext
