// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "compressor/tests/support/ccscript_string_compiler.h"
#include "gametext/rom_layout.h"

namespace testsupport {

// One `ROM[address] = value` statement of a module: a string value compiled
// as CompileCcsStrings compiles strings; any other value (a `goto(...)`) kept
// whole as one expression, as far as its line goes.
struct CcsRomWrite {
  std::uint32_t address;
  CompiledString value;

  friend bool operator==(const CcsRomWrite&, const CcsRomWrite&) = default;
};

// The ROM writes of a module in the order written, outside comments and
// strings, straight from the language's rules. Nothing when a comment or a
// string is not closed, or a `ROM[` is not followed by a number (decimal or
// 0x hexadecimal), `]` and `=`.
std::optional<std::vector<CcsRomWrite>> CompileCcsRomWrites(std::string_view module);

// What CCScript's compiler puts into an image of `form`: every write's bytes
// at the file offset of its HiROM address (banks C0 to FF; in SMC form 0x200
// later), nothing else changed. Nothing when a write holds anything but
// bytes, lies outside those banks or runs past the end of `image`.
std::optional<std::vector<std::uint8_t>> ImageWithRomWrites(std::vector<std::uint8_t> image,
                                                            gametext::RomForm form,
                                                            const std::vector<CcsRomWrite>& writes);

}  // namespace testsupport
