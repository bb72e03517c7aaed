// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "about/registry.h"

namespace about {

// KEY_READ: the keys under HKEY_LOCAL_MACHINE refuse any more to a user
// without administrator rights, and the values are only read.
inline constexpr std::uint32_t kKeyValueAccess = 0x20019;
inline constexpr std::size_t kKeyValueBufferSize = 1024;

// Reads the value `SubKeyRef` of the key `KeyName` under the root key
// `KeyRoot` into `KeyVal` and answers true. A string (type 1) gives its bytes,
// without a trailing zero byte; a 32-bit number (type 4) gives upper-case
// hexadecimal without leading zeros; any other type leaves `KeyVal` as it
// was. A key that cannot be opened, or a value that cannot be read (one longer
// than 1024 bytes included), empties `KeyVal` and answers false.
bool GetKeyValue(Registry& registry, std::uint32_t KeyRoot, const std::string& KeyName,
                 const std::string& SubKeyRef, std::string& KeyVal);

}  // namespace about
