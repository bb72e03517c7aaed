// SPDX-License-Identifier: GPL-3.0-or-later
#include "gametext/utf8.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace gametext {
namespace {

// Decodes, checks and encodes UTF-8. ReadLead tells from a first byte how long its character is,
// DecodeOne adds the bytes after it and refuses what is malformed, and DecodeUtf8 and
// IsWellFormedUtf8 step through a text by the length it gives. On a fault the former puts in
// U+FFFD and goes on, while the latter stops.
struct LeadByte {
  std::size_t length;
  char32_t payload;
  char32_t smallest;  // rejects overlong forms
};

// Bytes 0x80 to 0xBF, which only continue a character, and those from 0xF8 up match no pattern and
// give false.
bool ReadLead(unsigned char lead, LeadByte& out) {
  if (lead < 0x80) {
    out = {1, lead, 0};
  } else if ((lead & 0xE0) == 0xC0) {
    out = {2, lead & 0x1Fu, 0x80};
  } else if ((lead & 0xF0) == 0xE0) {
    out = {3, lead & 0x0Fu, 0x800};
  } else if ((lead & 0xF8) == 0xF0) {
    out = {4, lead & 0x07u, 0x10000};
  } else {
    return false;
  }
  return true;
}

// The character at `at` and its length in bytes, or nothing when the bytes
// there are no well-formed UTF-8.
struct Utf8Step {
  char32_t value;
  std::size_t length;
};

std::optional<Utf8Step> DecodeOne(std::string_view text, std::size_t at) {
  LeadByte lead{};
  // ReadLead has to run first, since it sets the length that the end check needs. `at` must lie
  // inside the text.
  if (!ReadLead(static_cast<unsigned char>(text[at]), lead) || at + lead.length > text.size()) {
    return std::nullopt;
  }
  char32_t value = lead.payload;
  for (std::size_t k = 1; k < lead.length; ++k) {
    const auto next = static_cast<unsigned char>(text[at + k]);
    if ((next & 0xC0) != 0x80) {
      return std::nullopt;
    }
    // Each further byte adds six bits: C3 A9 starts as 3 and becomes 3 << 6 | 0x29, which is 0xE9.
    value = (value << 6) | (next & 0x3Fu);
  }
  if (value < lead.smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    return std::nullopt;
  }
  return Utf8Step{value, lead.length};
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string decoded;
  decoded.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    const auto step = DecodeOne(text, at);
    if (!step) {
      decoded.push_back(kReplacementCharacter);
      // Moves on by one byte only, so that a good character after a broken one survives: C3 41
      // gives U+FFFD and 'A'.
      ++at;
      continue;
    }
    decoded.push_back(step->value);
    at += step->length;
  }
  return decoded;
}

bool IsWellFormedUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const auto step = DecodeOne(text, at);
    if (!step) {
      return false;
    }
    at += step->length;
  }
  return true;
}

std::string EncodeUtf8(char32_t character) {
  std::string encoded;
  const auto c = static_cast<std::uint32_t>(character);
  if (c < 0x80) {
    encoded += static_cast<char>(c);
  } else if (c < 0x800) {
    encoded += static_cast<char>(0xC0 | (c >> 6));
    encoded += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    encoded += static_cast<char>(0xE0 | (c >> 12));
    encoded += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    encoded += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    encoded += static_cast<char>(0xF0 | (c >> 18));
    encoded += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    encoded += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    encoded += static_cast<char>(0x80 | (c & 0x3F));
  }
  return encoded;
}

std::string Latin1ToUtf8(std::string_view bytes) {
  std::string text;
  for (const char byte : bytes) {
    // Without the cast a signed char such as 0xE9 would widen to a huge value instead of U+00E9.
    text += EncodeUtf8(static_cast<unsigned char>(byte));
  }
  return text;
}

}  // namespace gametext
