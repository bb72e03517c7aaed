// SPDX-License-Identifier: GPL-3.0-or-later
#include "gametext/hex_text.h"

namespace gametext {
namespace {

// Both writers index these digits by a value from 0 to 15.
constexpr char kDigits[] = "0123456789ABCDEF";

}  // namespace

std::string HexText(std::uint64_t value) {
  std::string text;
  // The body runs before the test, so 0 still gives "0".
  do {
    text.insert(text.begin(), kDigits[value % 16]);
    value /= 16;
  } while (value != 0);
  return text;
}

void AppendHexByte(std::string& text, std::uint8_t byte) {
  text += kDigits[byte >> 4];
  text += kDigits[byte & 0x0F];
}

}  // namespace gametext
