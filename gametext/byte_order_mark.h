// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace gametext {

// Editors on Windows put a UTF-8 byte-order mark in front of a text file; it
// is no part of the text. Every reader of text files (scripts, table files,
// lists) drops it at the start of the file, and only there.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

constexpr std::string_view WithoutByteOrderMark(std::string_view text) {
  if (text.starts_with(kUtf8ByteOrderMark)) {
    text.remove_prefix(kUtf8ByteOrderMark.size());
  }
  return text;
}

}  // namespace gametext
