// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowkit/utf8_text.h"

namespace windowkit {

// Converts between the two encodings by length, so a zero byte inside the text survives.
QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToUtf8(const QString& text) {
  return text.toStdString();
}

}  // namespace windowkit
