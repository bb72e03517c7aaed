// SPDX-License-Identifier: GPL-3.0-or-later
#include "housewords/json_string.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "gametext/code_notation.h"
#include "gametext/utf8.h"

namespace housewords {

// Writes text as a JSON string literal and reads such a literal back. Writing goes through decoded
// characters, while reading walks the bytes and copies unescaped ones as they stand. The reader
// stops at the first fault and returns its kind and byte offset instead of a partial text.
// Whatever the writer escapes, the reader must accept, or the two no longer round-trip.
std::string JsonString(std::string_view text) {
  std::string quoted = "\"";
  // Decoding first turns malformed UTF-8 into U+FFFD, so the output is
  // always valid JSON whatever bytes came in.
  for (const char32_t character : gametext::DecodeUtf8(text)) {
    switch (character) {
      case '"':
        quoted += "\\\"";
        break;
      case '\\':
        quoted += "\\\\";
        break;
      case '\n':
        quoted += "\\n";
        break;
      case '\r':
        quoted += "\\r";
        break;
      case '\t':
        quoted += "\\t";
        break;
      default:
        // JSON does not require U+007F to be escaped, but it is invisible in a listing. The escape
        // takes six characters and a terminating null, which fit the eight bytes.
        if (character < 0x20 || character == 0x7F) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned>(character));
          quoted += escaped;
        } else {
          quoted += gametext::EncodeUtf8(character);
        }
    }
  }
  return quoted + "\"";
}

namespace {

constexpr std::size_t kUnicodeEscapeLength = 6;  // "\uXXXX"

// The code unit of the "\uXXXX" at the front of `text`, or nothing.
std::optional<char32_t> UnicodeEscapeAt(std::string_view text) {
  if (text.size() < kUnicodeEscapeLength || text[0] != '\\' || text[1] != 'u') {
    return std::nullopt;
  }
  std::uint32_t unit = 0;
  for (const char digit : text.substr(2, 4)) {
    const std::int8_t value = gametext::kHexDigitValue[static_cast<std::uint8_t>(digit)];
    if (value == gametext::kNoHexDigitValue) {
      return std::nullopt;
    }
    // Each digit shifts the earlier ones up by four bits: "00E9" gives 0, 0, 0xE, then 0xE9.
    unit = unit << 4 | static_cast<std::uint32_t>(value);
  }
  return static_cast<char32_t>(unit);
}

bool IsHighSurrogate(char32_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char32_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The escape at `offset` as written: the backslash and the UTF-8 character
// after it, or up to a "\u" escape's length.
std::string EscapeAsWritten(std::string_view json, std::size_t offset, std::size_t length) {
  // The length is cut to what is left, so a character whose last bytes are missing is quoted as
  // far as it goes.
  return std::string(json.substr(offset, std::min(length, json.size() - offset)));
}

// Judges by the lead byte alone: 0xC3 gives 2, 0xE5 gives 3, 0xF0 gives 4. ASCII and stray
// continuation bytes give 1.
std::size_t Utf8Length(char lead) {
  const auto byte = static_cast<std::uint8_t>(lead);
  return byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
}

}  // namespace

std::variant<std::string, JsonStringRefusal> ReadJsonString(std::string_view json) {
  if (json.empty() || json.front() != '"') {
    return JsonStringRefusal{JsonStringFault::kNoOpeningQuote, 0, ""};
  }
  std::string text;
  std::size_t at = 1;
  while (at < json.size()) {
    const char character = json[at];
    if (character == '"') {
      // The closing quote must be the last byte, so even a trailing blank is refused, at the
      // offset just after the quote.
      if (at + 1 != json.size()) {
        return JsonStringRefusal{JsonStringFault::kTextAfterClosingQuote, at + 1, ""};
      }
      return text;
    }
    if (static_cast<std::uint8_t>(character) < 0x20) {
      return JsonStringRefusal{JsonStringFault::kControlCharacter, at, ""};
    }
    if (character != '\\') {
      text += character;
      ++at;
      continue;
    }
    // A backslash as the last byte has nothing to escape, so the text counts as ending inside the
    // string.
    if (at + 1 == json.size()) {
      break;
    }
    // Each `continue` here goes on with the while loop; only 'u' leaves the switch for the code
    // below it.
    switch (json[at + 1]) {
      case '"':
      case '\\':
      case '/':
        text += json[at + 1];
        at += 2;
        continue;
      case 'b':
        text += '\b';
        at += 2;
        continue;
      case 'f':
        text += '\f';
        at += 2;
        continue;
      case 'n':
        text += '\n';
        at += 2;
        continue;
      case 'r':
        text += '\r';
        at += 2;
        continue;
      case 't':
        text += '\t';
        at += 2;
        continue;
      case 'u':
        break;
      default:
        return JsonStringRefusal{JsonStringFault::kUnknownEscape, at,
                                 EscapeAsWritten(json, at, 1 + Utf8Length(json[at + 1]))};
    }
    const std::optional<char32_t> unit = UnicodeEscapeAt(json.substr(at));
    if (!unit) {
      std::size_t digits = 0;
      while (at + 2 + digits < json.size() &&
             gametext::kHexDigitValue[static_cast<std::uint8_t>(json[at + 2 + digits])] !=
                 gametext::kNoHexDigitValue) {
        ++digits;
      }
      return JsonStringRefusal{JsonStringFault::kShortUnicodeEscape, at,
                               EscapeAsWritten(json, at, 2 + digits)};
    }
    // A low half is valid only after a high one, and a valid pair is consumed whole below, so one
    // met here stands alone.
    if (IsLowSurrogate(*unit)) {
      return JsonStringRefusal{JsonStringFault::kLoneSurrogate, at,
                               EscapeAsWritten(json, at, kUnicodeEscapeLength)};
    }
    if (!IsHighSurrogate(*unit)) {
      text += gametext::EncodeUtf8(*unit);
      at += kUnicodeEscapeLength;
      continue;
    }
    // The first escape was read in full, so this start is at most the end of `json`, where substr
    // gives an empty view and no low half is found.
    const std::optional<char32_t> low = UnicodeEscapeAt(json.substr(at + kUnicodeEscapeLength));
    if (!low || !IsLowSurrogate(*low)) {
      return JsonStringRefusal{JsonStringFault::kLoneSurrogate, at,
                               EscapeAsWritten(json, at, kUnicodeEscapeLength)};
    }
    // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
    text += gametext::EncodeUtf8(0x10000 + ((*unit - 0xD800) << 10) + (*low - 0xDC00));
    at += 2 * kUnicodeEscapeLength;
  }
  return JsonStringRefusal{JsonStringFault::kNoClosingQuote, json.size(), ""};
}

}  // namespace housewords
