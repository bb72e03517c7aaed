// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "gametext/byte_file.h"
#include "gametext/game_charset.h"

namespace gametext {

// The one walk over a dictionary in a ROM image: it starts at the byte in
// front of the dictionary, which is read and ignored, and entry N starts after
// N zero bytes. The reader and the write-back both walk with it, so that the
// entry the reader gives index N is the entry the write-back writes for N.
//
// The walk reads ahead in blocks; Position() is where the bytes it has handed
// out end. Every read failure throws FileError.
class DictionaryWalk {
 public:
  // Seeks `image` to the byte in front of the dictionary at
  // `byteBeforeDictionary`.
  DictionaryWalk(ByteFile& image, std::uint64_t byteBeforeDictionary);

  // Reads and ignores the byte in front of the dictionary; false when the
  // file ends before it.
  bool SkipByteBeforeDictionary();

  // Reads the next entry into `bytes`, without its terminator. False when the
  // file ends before the terminator; `bytes` then holds what was there.
  bool NextEntry(std::vector<GameByte>& bytes);

  // The file offset just behind the last byte handed out.
  std::uint64_t Position() const { return position_; }

 private:
  std::optional<GameByte> NextByte();

  ByteFile& image_;
  std::uint64_t position_;
  std::array<GameByte, 4096> buffer_{};
  std::size_t filled_ = 0;
  std::size_t next_ = 0;
};

}  // namespace gametext
