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

// The test byte is 0 and the 11-character title is "EARTH BOUND"; the title is
// not read when the test byte already fails.
bool IsGameRom(ByteFile& image);

// The 20-character title, trailing blanks removed, ends with "Boo!".
bool TitleEndsWithBoo(ByteFile& image);

}  // namespace gametext
