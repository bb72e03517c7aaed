// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

namespace housewords {

// `text` as a JSON string literal, quotes included, so that blanks at either
// end of a dictionary entry stay visible. UTF-8 passes through, malformed
// bytes become U+FFFD; control characters, quotes and backslashes are escaped.
std::string JsonString(std::string_view text);

// Why a text is not one JSON string literal.
enum class JsonStringFault {
  kNoOpeningQuote,         // it does not begin with a double quote
  kNoClosingQuote,         // it ends inside the string
  kTextAfterClosingQuote,  // more follows the closing quote
  kControlCharacter,       // a character below U+0020 stands unescaped
  kUnknownEscape,          // a backslash before a character that JSON does not escape
  kShortUnicodeEscape,     // "\u" with fewer than four hexadecimal digits
  kLoneSurrogate,          // "\uD800" to "\uDFFF" outside a high-low pair
};

struct JsonStringRefusal {
  JsonStringFault fault = JsonStringFault::kNoOpeningQuote;
  std::size_t offset = 0;  // in bytes, where the fault begins
  std::string written;     // the escape as written, for the escape faults; else empty
  friend bool operator==(const JsonStringRefusal&, const JsonStringRefusal&) = default;
};

// Reads `json`, which must be exactly one JSON string literal, quotes
// included, into the UTF-8 text it stands for: every escape of JSON, "\uXXXX"
// of either case and surrogate pairs among them, so that it reads back
// whatever JsonString writes. Bytes that are not escaped pass as they are.
std::variant<std::string, JsonStringRefusal> ReadJsonString(std::string_view json);

}  // namespace housewords
