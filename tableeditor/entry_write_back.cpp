#include "tableeditor/entry_write_back.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <variant>

#include "gametext/code_notation.h"
#include "gametext/game_charset.h"
#include "gametext/rom_layout.h"
#include "tableeditor/set_lengthify.h"

namespace tableeditor {
namespace {

std::optional<gametext::GameByte> NextByte(gametext::ByteFile& image) {
  std::array<std::uint8_t, 1> byte{};
  if (image.ReadSome(byte) == 0) {
    return std::nullopt;
  }
  return byte[0];
}

bool IsTerminator(gametext::GameByte byte) {
  return gametext::DecodeGameChar(byte).kind == gametext::DecodedKind::kTerminator;
}

// Reads one entry with its terminator; false when the file ends first.
bool SkipEntry(gametext::ByteFile& image) {
  for (;;) {
    const std::optional<gametext::GameByte> byte = NextByte(image);
    if (!byte) {
      return false;
    }
    if (IsTerminator(*byte)) {
      return true;
    }
  }
}

// The number of bytes in front of the entry's terminator, or nothing when the
// file ends first.
std::optional<std::size_t> MeasureEntry(gametext::ByteFile& image) {
  std::size_t length = 0;
  for (;;) {
    const std::optional<gametext::GameByte> byte = NextByte(image);
    if (!byte) {
      return std::nullopt;
    }
    if (IsTerminator(*byte)) {
      return length;
    }
    ++length;
  }
}

}  // namespace

std::optional<SaveRefusal> WriteEntry(gametext::ByteFile& image, std::size_t index,
                                      std::string_view text, std::size_t limit) {
  if (index < 1 || index >= gametext::kCompressionTableSize) {
    throw std::out_of_range("a dictionary entry to write has an index from 1 to 767");
  }

  // The walk starts where the dictionary reader starts, so entry `index` here
  // is the one the reader gave that index.
  image.Seek(gametext::kByteBeforeDictionaryOffset);
  if (!NextByte(image)) {
    return FileEndsBeforeEntry{index};
  }
  for (std::size_t skipped = 0; skipped < index; ++skipped) {
    if (!SkipEntry(image)) {
      return FileEndsBeforeEntry{index};
    }
  }
  const std::uint64_t entryOffset = image.Position();

  auto encoded = gametext::EncodeGameText(text);
  if (const auto* refused = std::get_if<gametext::UnencodableCharacter>(&encoded)) {
    return *refused;
  }
  const gametext::GameText bytes =
      SetLengthify(std::get<gametext::GameText>(encoded), limit, kGameSpace);

  // The list may show another file's dictionary, or this one as it was; the
  // entry as it is now decides how much may be written.
  const std::optional<std::size_t> entryLength = MeasureEntry(image);
  if (!entryLength) {
    if (image.Position() == entryOffset) {
      return FileEndsBeforeEntry{index};
    }
    return FileEndsInsideEntry{index};
  }
  if (*entryLength < bytes.size()) {
    return EntryShorterThanText{index, *entryLength, bytes.size()};
  }

  if (!bytes.empty()) {
    image.Seek(entryOffset);
    image.Write(bytes);
    image.Flush();
  }
  return std::nullopt;
}

std::optional<SaveRefusal> SaveEntry(gametext::ByteFile* image, std::optional<std::size_t> index,
                                     std::string_view text, std::size_t limit) {
  if (!index) {
    return NoRowSelected{};
  }
  if (image == nullptr) {
    return NoImageOpen{};
  }
  return WriteEntry(*image, *index, text, limit);
}

}  // namespace tableeditor
