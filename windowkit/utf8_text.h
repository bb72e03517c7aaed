// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace windowkit {

// The core keeps text as UTF-8; Qt as UTF-16.
QString FromUtf8(std::string_view text);
std::string ToUtf8(const QString& text);

}  // namespace windowkit
