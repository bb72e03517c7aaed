// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace about {

// An open registry key, as the operating system hands it out.
using RegistryKey = std::uintptr_t;

// The values and codes of the Windows registry API that the About box uses.
inline constexpr std::uint32_t kHkeyLocalMachine = 0x80000002;
inline constexpr long kErrorSuccess = 0;
inline constexpr long kErrorFileNotFound = 2;
inline constexpr long kErrorMoreData = 234;
inline constexpr std::uint32_t kRegSz = 1;
inline constexpr std::uint32_t kRegDword = 4;

// The three calls of the Windows registry that the About box makes, in their
// shape: RegOpenKeyExA, RegQueryValueExA, RegCloseKey. Each answers 0 on
// success or a Windows error code.
class Registry {
 public:
  virtual ~Registry() = default;

  virtual long OpenKey(std::uint32_t root, const std::string& keyName, std::uint32_t options,
                       std::uint32_t accessMask, RegistryKey& key) = 0;

  // Reads the value into `buffer`. `size` holds the buffer's size on entry and
  // the number of bytes returned on exit; a value larger than the buffer fails
  // with kErrorMoreData.
  virtual long QueryValue(RegistryKey key, const std::string& valueName, std::uint32_t& type,
                          std::span<std::uint8_t> buffer, std::uint32_t& size) = 0;

  virtual long CloseKey(RegistryKey key) = 0;
};

}  // namespace about
