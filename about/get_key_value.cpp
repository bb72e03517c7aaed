// SPDX-License-Identifier: GPL-3.0-or-later
#include "about/get_key_value.h"

#include <algorithm>
#include <array>

#include "gametext/hex_text.h"

namespace about {

// Opens a registry key, reads one value into a zeroed stack buffer and turns the bytes into text
// according to their type. After a successful open, both the failing and the normal return close
// the key first.
bool GetKeyValue(Registry& registry, std::uint32_t KeyRoot, const std::string& KeyName,
                 const std::string& SubKeyRef, std::string& KeyVal) {
  RegistryKey key = 0;
  if (registry.OpenKey(KeyRoot, KeyName, 0, kKeyValueAccess, key) != kErrorSuccess) {
    KeyVal.clear();
    return false;
  }

  std::array<std::uint8_t, kKeyValueBufferSize> buffer{};
  std::uint32_t size = kKeyValueBufferSize;
  std::uint32_t type = 0;
  if (registry.QueryValue(key, SubKeyRef, type, buffer, size) != kErrorSuccess) {
    KeyVal.clear();
    registry.CloseKey(key);
    return false;
  }

  std::size_t length = std::min<std::size_t>(size, buffer.size());
  // Just one zero is dropped, so the bytes of "ab" with two zeros keep one of them.
  if (length > 0 && buffer[length - 1] == 0) {
    --length;
  }
  switch (type) {
    case kRegSz:
      KeyVal.assign(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(length));
      break;
    case kRegDword: {
      // Little-endian; the dropped zero byte was a high byte, worth nothing.
      std::uint32_t number = 0;
      for (std::size_t at = 0; at < std::min<std::size_t>(length, 4); ++at) {
        // The bytes 2A 01 00 00 arrive here as three, and 0x2A | 0x01 << 8 gives 0x12A, so the
        // text is "12A".
        number |= static_cast<std::uint32_t>(buffer[at]) << (8 * at);
      }
      KeyVal = gametext::HexText(number);
      break;
    }
    default:
      break;
  }
  registry.CloseKey(key);
  return true;
}

}  // namespace about
