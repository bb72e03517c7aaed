// SPDX-License-Identifier: GPL-3.0-or-later
#include "gametext/rom_checks.h"

#include "gametext/rom_layout.h"

namespace gametext {

// Judges an image by its test byte and title, read at offsets that follow from the image's size.
// CheckRomImage gathers the findings, and RefusalOf turns them into a verdict without reading the
// image again.
std::uint8_t ReadTestByte(ByteFile& image) {
  return ReadByteAt(image, LayoutOf(image).testByteOffset);
}

std::string ReadRomTitle(ByteFile& image, std::size_t length) {
  const std::vector<std::uint8_t> bytes = ReadBytesAt(image, LayoutOf(image).titleOffset, length);
  return std::string(bytes.begin(), bytes.end());
}

bool TitleEndsWithBoo(ByteFile& image) {
  std::string title = ReadRomTitle(image, kLongTitleLength);
  const std::size_t lastNonBlank = title.find_last_not_of(' ');
  // A title of blanks only has no last non-blank and is erased whole; "Boo!" followed by 16 blanks
  // keeps its first 4 characters.
  title.erase(lastNonBlank == std::string::npos ? 0 : lastNonBlank + 1);
  return title.ends_with("Boo!");
}

RomImageCheck CheckRomImage(ByteFile& image) {
  RomImageCheck check;
  check.testByte = ReadTestByte(image);
  if (!check.TestBytePasses()) {
    return check;
  }
  check.title = ReadRomTitle(image, kShortTitleLength);
  check.titleEndsWithBoo = TitleEndsWithBoo(image);
  return check;
}

RomImageRefusal RefusalOf(const RomImageCheck& check, bool takeOtherTitle) {
  if (!check.TestBytePasses()) {
    return RomImageRefusal::kTestByteNotZero;
  }
  if (!check.IsGameRom() && !takeOtherTitle) {
    return RomImageRefusal::kOtherTitle;
  }
  return RomImageRefusal::kNone;
}

}  // namespace gametext
