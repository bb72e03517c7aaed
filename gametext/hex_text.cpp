// SPDX-License-Identifier: GPL-3.0-or-later
#include "gametext/hex_text.h"

namespace gametext {

std::string HexText(std::uint64_t value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  do {
    text.insert(text.begin(), kDigits[value % 16]);
    value /= 16;
  } while (value != 0);
  return text;
}

}  // namespace gametext
