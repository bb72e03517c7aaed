// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/window/visible_text.h"

#include <cstdio>

#include "gametext/utf8.h"

namespace compressor {
namespace {

// Rewrites text so that invisible characters show up as hexadecimal codes. Both public functions
// first turn their input into code points, one per byte for raw bytes and by UTF-8 decoding for a
// path, then pass them to one shared loop, which encodes visible characters as UTF-8 and asks this
// test which ones to escape.
bool IsInvisible(char32_t character) {
  return character < 0x20 || (character >= 0x7F && character < 0xA0) || character == 0x2028 ||
         character == 0x2029;
}

std::string VisibleCharacters(std::u32string_view characters) {
  std::string text;
  text.reserve(characters.size());
  for (const char32_t character : characters) {
    if (!IsInvisible(character)) {
      text += gametext::EncodeUtf8(character);
      continue;
    }
    char code[8];
    // Two digits are enough below 0x100, so 0x0D becomes \x0D. The only larger values that get
    // here are 0x2028 and 0x2029, whose six characters and terminator fit in the 8 bytes.
    std::snprintf(code, sizeof code, character < 0x100 ? "\\x%02X" : "\\u%04X",
                  static_cast<unsigned>(character));
    text += code;
  }
  return text;
}

}  // namespace

std::string VisibleBytes(std::string_view bytes) {
  std::u32string characters;
  characters.reserve(bytes.size());
  for (const char byte : bytes) {
    // The cast keeps bytes from 0x80 up in the range 0x80 to 0xFF. Where char is signed, 0x85
    // would otherwise widen to 0xFFFFFF85 and miss the range test.
    characters.push_back(static_cast<unsigned char>(byte));
  }
  return VisibleCharacters(characters);
}

std::string VisiblePath(const std::filesystem::path& path) {
  const std::u8string name = path.u8string();
  return VisibleCharacters(gametext::DecodeUtf8(
      std::string_view(reinterpret_cast<const char*>(name.data()), name.size())));
}

}  // namespace compressor
