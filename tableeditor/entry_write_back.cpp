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

  gametext::DictionaryWalk walk(image, gametext::LayoutOf(image).byteBeforeDictionaryOffset);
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

  // The list may show another file's dictionary, or this one as it was; the
  // entry as it is now decides what may be written.
  if (!walk.NextEntry(entryBytes)) {
    if (entryBytes.empty()) {
      return FileEndsBeforeEntry{index};
    }
    return FileEndsInsideEntry{index};
  }
  for (std::size_t at = 0; at < entryBytes.size(); ++at) {
    if (gametext::DecodeGameChar(entryBytes[at]).kind != gametext::DecodedKind::kCharacter) {
      return EntryHoldsUnreadableByte{index, entryBytes[at], at + 1};
    }
  }
  if (limit == 0) {
    return EntryHasNoRoom{index};
  }

  auto encoded = gametext::EncodeGameText(text);
  if (const auto* refused = std::get_if<gametext::UnencodableCharacter>(&encoded)) {
    return *refused;
  }
  const gametext::GameText& encodedText = std::get<gametext::GameText>(encoded);
  if (encodedText.size() > limit) {
    return TextLongerThanEntry{index, encodedText.size(), limit};
  }
  const gametext::GameText bytes = SetLengthify(encodedText, limit, kGameSpace);
  if (entryBytes.size() < bytes.size()) {
    return EntryShorterThanText{index, entryBytes.size(), bytes.size()};
  }

  image.Seek(entryOffset);
  image.Write(bytes);
  image.Flush();
  return std::nullopt;
}

std::optional<SaveRefusal> SaveEntry(gametext::ByteFile* image,
                                     const std::filesystem::path& openedAs,
                                     std::optional<std::size_t> index, std::string_view text,
                                     std::size_t limit) {
  if (!index) {
    return NoRowSelected{};
  }
  if (image == nullptr) {
    return NoImageOpen{};
  }
  // Writing into a file that lost its name would lose the edit with it, and
  // writing into its replacement would write a file nobody opened.
  if (const auto opened = image->Identity()) {
    if (gametext::IdentityOfPath(openedAs) != opened) {
      return ImageReplaced{};
    }
  }
  return WriteEntry(*image, *index, text, limit);
}

}  // namespace tableeditor
