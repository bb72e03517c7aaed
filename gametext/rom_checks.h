// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>

#include "gametext/byte_file.h"

namespace gametext {

// Each read throws FileError when the file fails or ends too early, and leaves
// the file's position just behind what it read.

std::uint8_t ReadTestByte(ByteFile& image);

// `length` bytes of the internal title, each byte taken as the character of
// that code (the title is not game text).
std::string ReadRomTitle(ByteFile& image, std::size_t length);

// The 20-character title, trailing blanks removed, ends with "Boo!".
bool TitleEndsWithBoo(ByteFile& image);

inline constexpr char kGameTitle[] = "EARTH BOUND";

// What the checks of a ROM image found, in the order they are made: the title
// is only read when the test byte passes.
// What the ghost says when an image's title ends in "BOO", as a message's
// title and its words; one line says both, the title first.
inline constexpr char kGhostTitle[] = "The Tiny Li'l Ghost speaks!";
inline constexpr char kGhostCry[] = "ARRRRRGH! Argle-shnargle-wargle!";
inline std::string GhostWords() {
  return std::string(kGhostTitle) + " " + kGhostCry;
}

struct RomImageCheck {
  std::uint8_t testByte = 0;
  std::string title;  // the 11-character title as read; empty when not read
  bool titleEndsWithBoo = false;

  bool TestBytePasses() const { return testByte == 0; }
  // The test byte is 0 and the title is exactly the game's.
  bool IsGameRom() const { return TestBytePasses() && title == kGameTitle; }

  friend bool operator==(const RomImageCheck&, const RomImageCheck&) = default;
};

// Reads the test byte and, when it passes, both lengths of the title.
RomImageCheck CheckRomImage(ByteFile& image);

// Why a program that reads an image's dictionary refuses the image.
enum class RomImageRefusal {
  kNone,
  kTestByteNotZero,  // the image is refused whatever the user says
  kOtherTitle,       // refused unless the user takes it all the same
};

// Which refusal `check` calls for, given whether an image whose title is not
// the game's is taken all the same.
RomImageRefusal RefusalOf(const RomImageCheck& check, bool takeOtherTitle);

}  // namespace gametext
