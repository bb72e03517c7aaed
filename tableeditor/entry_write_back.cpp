#include "tableeditor/entry_write_back.h"

#include <cstdint>
#include <stdexcept>
#include <variant>
#include <vector>

#include "gametext/code_notation.h"
#include "gametext/dictionary_walk.h"
#include "gametext/game_charset.h"
#include "gametext/rom_layout.h"
#include "tableeditor/set_lengthify.h"

namespace tableeditor {

std::optional<SaveRefusal> WriteEntry(gametext::ByteFile& image, std::size_t index,
                                      std::string_view text, std::size_t limit) {
  if (index < 1 || index >= gametext::kCompressionTableSize) {
    throw std::out_of_range("a dictionary entry to write has an index from 1 to 767");
  }

  gametext::DictionaryWalk walk(image, gametext::kByteBeforeDictionaryOffset);
  if (!walk.SkipByteBeforeDictionary()) {
    return FileEndsBeforeEntry{index};
  }
  std::vector<gametext::GameByte> entryBytes;
  for (std::size_t skipped = 0; skipped < index; ++skipped) {
    if (!walk.NextEntry(entryBytes)) {
      return FileEndsBeforeEntry{index};
    }
  }
  const std::uint64_t entryOffset = walk.Position();

  auto encoded = gametext::EncodeGameText(text);
  if (const auto* refused = std::get_if<gametext::UnencodableCharacter>(&encoded)) {
    return *refused;
  }
  const gametext::GameText bytes =
      SetLengthify(std::get<gametext::GameText>(encoded), limit, kGameSpace);

  // The list may show another file's dictionary, or this one as it was; the
  // entry as it is now decides how much may be written.
  if (!walk.NextEntry(entryBytes)) {
    if (entryBytes.empty()) {
      return FileEndsBeforeEntry{index};
    }
    return FileEndsInsideEntry{index};
  }
  if (entryBytes.size() < bytes.size()) {
    return EntryShorterThanText{index, entryBytes.size(), bytes.size()};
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
