#include "gametext/rom_checks.h"

#include "gametext/rom_layout.h"

namespace gametext {

std::uint8_t ReadTestByte(ByteFile& image) {
  return ReadByteAt(image, kTestByteOffset);
}

std::string ReadRomTitle(ByteFile& image, std::size_t length) {
  const std::vector<std::uint8_t> bytes = ReadBytesAt(image, kTitleOffset, length);
  return std::string(bytes.begin(), bytes.end());
}

bool IsGameRom(ByteFile& image) {
  if (ReadTestByte(image) != 0x00) {
    return false;
  }
  return ReadRomTitle(image, kShortTitleLength) == "EARTH BOUND";
}

bool TitleEndsWithBoo(ByteFile& image) {
  std::string title = ReadRomTitle(image, kLongTitleLength);
  const std::size_t lastNonBlank = title.find_last_not_of(' ');
  title.erase(lastNonBlank == std::string::npos ? 0 : lastNonBlank + 1);
  return title.ends_with("Boo!");
}

}  // namespace gametext
