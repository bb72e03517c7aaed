// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace fuzzing {

// A fuzzer's input read as a ROM image in SMC form, so that mutations land on
// what the programs read instead of on half a megabyte of unread filler:
//   2 bytes   where the file ends (see below)
//   20 bytes  the internal title at 0x101C0
//   the rest  the image from 0x8BE3B on: the byte in front of the dictionary,
//             then the dictionary and whatever follows it
// The first two bytes, big-endian, choose the file's end by their top two
// bits: 0 keeps the whole image, 1 cuts it inside the dictionary area (up to
// 16 KiB past 0x8BE3B), 2 cuts it around the title, 3 cuts it anywhere before
// the dictionary.
std::vector<std::uint8_t> FuzzedRomImage(const std::uint8_t* data, std::size_t size);

// The input that FuzzedRomImage turns back into `image`'s title and
// dictionary area, cut as `endSelector` says; for writing seeds.
std::vector<std::uint8_t> FuzzInputOfImage(const std::vector<std::uint8_t>& image,
                                           std::uint16_t endSelector);

}  // namespace fuzzing
