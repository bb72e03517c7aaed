// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace gametext {

// Users type and paste UTF-8; positions shown to them count characters, not
// bytes, so text is measured in code points. A malformed byte counts as one
// character, U+FFFD, and is never silently skipped.
inline constexpr char32_t kReplacementCharacter = 0xFFFD;

std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(char32_t character);

// Whether every byte of `text` belongs to a well-formed UTF-8 character.
bool IsWellFormedUtf8(std::string_view text);

// Bytes read as one character each (a ROM's internal title), as UTF-8.
std::string Latin1ToUtf8(std::string_view bytes);

}  // namespace gametext
