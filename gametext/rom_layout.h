// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "gametext/byte_file.h"

namespace gametext {

// File offsets in a ROM image in SMC form: a 512-byte copier header followed
// by the HiROM image, so each offset is the ROM offset plus 0x200.
inline constexpr std::uint64_t kTitleOffset = 0x101C0;
inline constexpr std::uint64_t kByteBeforeDictionaryOffset = 0x8BE3B;
inline constexpr std::uint64_t kDictionaryOffset = 0x8BE3C;
// The second byte of the dictionary: it ends entry 0, so the game has 0 here.
inline constexpr std::uint64_t kTestByteOffset = 0x8BE3D;

inline constexpr std::size_t kShortTitleLength = 11;
inline constexpr std::size_t kLongTitleLength = 20;

inline constexpr std::uint64_t kCopierHeaderSize = 0x200;
inline constexpr std::uint64_t kRomBankSize = 0x8000;

enum class RomForm {
  kSmc,         // with the 512-byte copier header
  kHeaderless,  // the bare image
};

// Told by the size, as ROM tools do: whole 32 KiB banks are a bare image,
// whole banks and 0x200 bytes carry a copier header, and any other size is
// taken for SMC.
RomForm FormOfSize(std::uint64_t size);

// The form a size tells by itself: whole banks, or whole banks and the copier
// header; nothing for any other size, which FormOfSize only takes for SMC.
// This is what picks the image out of files given without saying which.
std::optional<RomForm> FormToldBySize(std::uint64_t size);

// Where the parts of the image lie in a file of `form`: a bare image has
// every offset 0x200 earlier.
struct RomLayout {
  std::uint64_t titleOffset;
  std::uint64_t byteBeforeDictionaryOffset;
  std::uint64_t dictionaryOffset;
  std::uint64_t testByteOffset;

  friend bool operator==(const RomLayout&, const RomLayout&) = default;
};

RomLayout LayoutOf(RomForm form);

// The layout of `image` as its size tells it. Throws FileError when the size
// cannot be had.
RomLayout LayoutOf(ByteFile& image);

}  // namespace gametext
