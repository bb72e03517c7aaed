// SPDX-License-Identifier: GPL-3.0-or-later
#include "tableeditor/entry_write_back.h"

#include <cstdint>
#include <stdexcept>
#include <variant>

#include "gametext/code_notation.h"
#include "gametext/rom_checks.h"
#include "tableeditor/entries_in_image.h"
#include "tableeditor/image_name_check.h"

namespace tableeditor {

EntryWriteOutcome WriteEntry(gametext::ByteFile& image, const std::filesystem::path& openedAs,
                             std::size_t index, std::string_view text, std::size_t limit) {
  if (index < 1 || index >= gametext::kCompressionTableSize) {
    throw std::out_of_range("a dictionary entry to write has an index from 1 to 767");
  }

  // The list may show another file's dictionary, or this one as it was; the
  // entry as it is now decides what may be written.
  const auto planned = PlanEntryWrite(index, FindEntriesThrough(image, index)[index], text, limit);
  if (const auto* refusal = std::get_if<SaveRefusal>(&planned)) {
    return *refusal;
  }
  const EntryWrite& write = std::get<EntryWrite>(planned);
  if (!StillNamedBy(image, openedAs)) {
    return SaveRefusal{ImageReplaced{}};
  }
  image.Seek(write.offset);
  image.Write(write.newBytes);
  image.Flush();
  // The name may have been taken away while the bytes were on their way.
  if (!StillNamedBy(image, openedAs)) {
    return ImageReplacedWhileWriting{{index}};
  }
  return EntryWritten{};
}

EntryWriteOutcome SaveEntry(gametext::ByteFile* image, const std::filesystem::path& openedAs,
                            std::optional<std::size_t> index, std::string_view text,
                            std::size_t limit) {
  if (!index) {
    return SaveRefusal{NoRowSelected{}};
  }
  if (image == nullptr) {
    return SaveRefusal{NoImageOpen{}};
  }
  // Writing into a file that lost its name would lose the edit with it, and
  // writing into its replacement would write a file nobody opened.
  if (!StillNamedBy(*image, openedAs)) {
    return SaveRefusal{ImageReplaced{}};
  }
  // The window opens any image and lists what it finds, but never writes
  // where the dictionary is not.
  if (const std::uint8_t testByte = gametext::ReadTestByte(*image); testByte != 0) {
    return SaveRefusal{TestByteNotZero{testByte}};
  }
  return WriteEntry(*image, openedAs, *index, text, limit);
}

}  // namespace tableeditor
