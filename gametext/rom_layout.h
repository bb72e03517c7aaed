#pragma once

#include <cstddef>
#include <cstdint>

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

}  // namespace gametext
