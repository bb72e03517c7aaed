// SPDX-License-Identifier: GPL-3.0-or-later
#include "gametext/byte_file.h"

#include <array>
#include <cstdio>
#include <string>
#include <system_error>
#include <utility>

#include "gametext/file_error.h"
#include "gametext/hex_text.h"

namespace gametext {

// Builds the shared failure exceptions, and the exact-length and whole-file reads on top of
// ByteFile's ReadSome. The single-byte and at-offset readers end up in ReadBytes, which fills its
// whole request or throws; the offset forms seek first and leave the position behind what they
// read. ReadFileBytes has its own loop, because there the end of the file is the normal finish.
FileError SystemError(int errorNumber) {
  return FileError(errorNumber, std::generic_category().message(errorNumber));
}

void ThrowSystemError(int errorNumber) {
  throw SystemError(errorNumber);
}

FileError FileLayerError(int number, const std::string& description, std::string ownDescription) {
  return FileError(number, description, FileErrorSource::kFileLayer, std::move(ownDescription));
}

void ThrowFileEndsBefore(std::uint64_t offset) {
  throw FileLayerError(kFileEndsEarlyError, "The file is too short: it ends before file offset 0x" +
                                                HexText(offset) + ".");
}

std::vector<std::uint8_t> ReadBytes(ByteFile& file, std::size_t count) {
  std::vector<std::uint8_t> bytes(count);
  std::size_t got = 0;
  while (got < count) {
    const std::size_t read = file.ReadSome(std::span(bytes).subspan(got));
    // Position() has already moved past the bytes got so far, so the message names where the file
    // ended: 4 bytes asked at 0x10 of a 0x12-byte file report 0x12. A count of 0 never enters the
    // loop and gives an empty vector even at the end.
    if (read == 0) {
      ThrowFileEndsBefore(file.Position());
    }
    got += read;
  }
  return bytes;
}

std::vector<std::uint8_t> ReadBytesAt(ByteFile& file, std::uint64_t offset, std::size_t count) {
  file.Seek(offset);
  return ReadBytes(file, count);
}

std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path,
                                        const ByteFileOpener& open) {
  const std::unique_ptr<ByteFile> file = open(path, OpenMode::kRead);
  std::vector<std::uint8_t> bytes;
  std::array<std::uint8_t, 1 << 16> block;
  while (const std::size_t read = file->ReadSome(block)) {
    bytes.insert(bytes.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(read));
  }
  // Closed by hand so that a failing close throws; a disk file's destructor would drop the error.
  file->Close();
  return bytes;
}

std::uint8_t ReadByte(ByteFile& file) {
  return ReadBytes(file, 1).front();
}

std::uint8_t ReadByteAt(ByteFile& file, std::uint64_t offset) {
  return ReadBytesAt(file, offset, 1).front();
}

}  // namespace gametext
