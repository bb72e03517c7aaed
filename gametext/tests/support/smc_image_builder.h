// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gametext/compression_table.h"
#include "gametext/rom_layout.h"

namespace testsupport {

// Writes small but real ROM images, by default in SMC form: a 512-byte copier
// header of zeros, the internal title at file offset 0x101C0 and the dictionary from
// 0x8BE3C, the rest filled with a non-zero pattern so that a stray write
// shows. By default it is a valid image of the game: the title reads
// "EARTH BOUND", entry 0 is one byte (so the test byte is 0) and entry i
// holds the text "e<i>".
class SmcImageBuilder {
 public:
  SmcImageBuilder();

  // The raw title bytes, padded with blanks to 21 bytes.
  SmcImageBuilder& Title(std::string_view bytes);
  // An entry's raw bytes, without its terminator.
  SmcImageBuilder& Entry(std::size_t index, std::vector<std::uint8_t> bytes);
  // An entry's text, each character with its editor code (or 0x13 for "/").
  SmcImageBuilder& EntryText(std::size_t index, std::string_view text);
  // Overwrites the byte at 0x8BE3D once the dictionary is laid out.
  SmcImageBuilder& TestByte(std::uint8_t value);
  SmcImageBuilder& ByteBeforeDictionary(std::uint8_t value);
  // How many bytes of filler follow the dictionary.
  SmcImageBuilder& TailLength(std::size_t length);
  // Lays the image out in `form` and pads its tail to a size that tells that
  // form: whole 32 KiB banks, with the 0x200-byte header for SMC. Without it
  // the size tells nothing and the image is read as SMC. The headerless
  // image is the SMC one without its header.
  SmcImageBuilder& Form(gametext::RomForm form);

  std::vector<std::uint8_t> Build() const;
  std::filesystem::path WriteTo(const std::filesystem::path& file) const;

  // File offset of the first byte of entry `index` in the built image.
  std::uint64_t EntryOffset(std::size_t index) const;
  // What reading the built image's dictionary gives.
  gametext::CompressionTable ExpectedTable() const;

 private:
  std::string title_;
  std::vector<std::vector<std::uint8_t>> entries_;
  std::optional<std::uint8_t> testByte_;
  std::uint8_t byteBefore_ = 0xEE;
  std::size_t tailLength_ = 256;
  std::optional<gametext::RomForm> form_;
};

// The filler byte the builder puts at `offset` outside the laid-out parts.
std::uint8_t FillerByte(std::uint64_t offset);

}  // namespace testsupport
