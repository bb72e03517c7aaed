// SPDX-License-Identifier: GPL-3.0-or-later
#include "gametext/fuzz/fuzzed_rom_image.h"

#include <algorithm>

#include "gametext/rom_layout.h"

namespace fuzzing {
namespace {

// Translates between compact fuzzer inputs and full-sized images. Reading an input takes its first
// 22 bytes as selector and title, lays the title and the remaining bytes over a copy of a shared
// filler, and makes the cut last. The reverse direction only stores the selector, and the image's
// bytes outside the title and dictionary area are dropped.
constexpr std::size_t kHeaderSize = 2 + gametext::kLongTitleLength;

// Everything in front of the dictionary but the title, made once: each run
// of a fuzzer only copies it.
const std::vector<std::uint8_t>& ImageFront() {
  static const std::vector<std::uint8_t> front = [] {
    std::vector<std::uint8_t> bytes(gametext::kByteBeforeDictionaryOffset);
    for (std::size_t offset = 0x200; offset < bytes.size(); ++offset) {
      bytes[offset] = static_cast<std::uint8_t>(1 + offset % 251);
    }
    return bytes;
  }();
  return front;
}

}  // namespace

std::vector<std::uint8_t> FuzzedRomImage(const std::uint8_t* data, std::size_t size) {
  std::uint8_t header[kHeaderSize] = {};
  // Input shorter than 22 bytes leaves the rest zero, so empty input means selector 0 and an
  // all-zero title.
  std::copy_n(data, std::min(size, kHeaderSize), header);
  const auto selector = static_cast<std::uint16_t>(header[0] << 8 | header[1]);

  const std::size_t areaSize = size > kHeaderSize ? size - kHeaderSize : 0;
  std::vector<std::uint8_t> image;
  image.reserve(gametext::kByteBeforeDictionaryOffset + areaSize);
  image = ImageFront();
  image.resize(gametext::kByteBeforeDictionaryOffset + areaSize);
  std::copy_n(header + 2, gametext::kLongTitleLength, image.begin() + gametext::kTitleOffset);
  if (areaSize > 0) {
    std::copy_n(data + kHeaderSize, areaSize,
                image.begin() + gametext::kByteBeforeDictionaryOffset);
  }

  const std::size_t low = selector & 0x3FFFu;
  std::size_t end = image.size();
  switch (selector >> 14) {
    case 1:
      end = gametext::kByteBeforeDictionaryOffset + low;
      break;
    case 2:
      // From the title's first byte to 3 bytes past its end: 0x8014 gives 20, just the whole
      // title.
      end = gametext::kTitleOffset + low % (gametext::kLongTitleLength + 4);
      break;
    case 3:
      // Integer division makes the factor 34, so 0xFFFF ends at 16383 * 34 = 0x87FDE, still before
      // the dictionary.
      end = low * (gametext::kByteBeforeDictionaryOffset / 0x4000);
      break;
    default:
      break;
  }
  // A cut only shortens: an end past the image leaves it whole.
  image.resize(std::min(end, image.size()));
  return image;
}

std::vector<std::uint8_t> FuzzInputOfImage(const std::vector<std::uint8_t>& image,
                                           std::uint16_t endSelector) {
  std::vector<std::uint8_t> input = {static_cast<std::uint8_t>(endSelector >> 8),
                                     static_cast<std::uint8_t>(endSelector & 0xFF)};
  for (std::size_t at = 0; at < gametext::kLongTitleLength; ++at) {
    const std::size_t offset = gametext::kTitleOffset + at;
    // An image cut inside its title is padded with 0x20, keeping the header at 22 bytes.
    input.push_back(offset < image.size() ? image[offset] : 0x20);
  }
  if (image.size() > gametext::kByteBeforeDictionaryOffset) {
    input.insert(input.end(), image.begin() + gametext::kByteBeforeDictionaryOffset, image.end());
  }
  return input;
}

}  // namespace fuzzing
