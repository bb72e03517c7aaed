// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "gametext/byte_file.h"
#include "gametext/code_notation.h"
#include "gametext/game_charset.h"

namespace gametext {

// The dictionary as it lies in an image, byte for byte: the 768 entries in
// index order, each with its 0x00, from entry 0's first byte to entry 767's
// terminator. This, not the entries' texts, is what a fingerprint is taken
// of and what a module writes back, since a byte without a character is left
// out of a text but is still in the game's dictionary.
class DictionaryBytes {
 public:
  // A run that holds exactly 768 zero bytes and ends with one; nothing else.
  static std::optional<DictionaryBytes> OfRun(std::vector<GameByte> run);

  std::span<const GameByte> Run() const { return run_; }
  // Where entry `index` (below 768) starts in the run, and its bytes without
  // the 0x00.
  std::size_t EntryStart(std::size_t index) const { return starts_[index]; }
  std::span<const GameByte> Entry(std::size_t index) const;

  // Puts `bytes` over the first bytes of entry `index`, as a write to the
  // image would; the entry keeps its length. False, with nothing changed,
  // when `bytes` is longer than the entry or holds a 0x00, either of which
  // would move every entry after it.
  bool OverwriteEntryStart(std::size_t index, std::span<const GameByte> bytes);

  friend bool operator==(const DictionaryBytes&, const DictionaryBytes&) = default;

 private:
  DictionaryBytes() = default;

  std::vector<GameByte> run_;
  std::array<std::size_t, kCompressionTableSize + 1> starts_{};
};

// Reads the dictionary of `image` with the walk every reader makes, at the
// place its size tells. Throws FileError when the file fails, or ends before
// the last terminator (kFileEndsEarlyError, with the words ReadCompressionTable
// gives).
DictionaryBytes ReadDictionaryBytes(ByteFile& image);

}  // namespace gametext
