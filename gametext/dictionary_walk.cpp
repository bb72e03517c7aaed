// SPDX-License-Identifier: GPL-3.0-or-later
#include "gametext/dictionary_walk.h"

namespace gametext {

// Hands out the bytes of a ROM image singly from a block buffer and cuts them into entries at each
// terminator. SkipByteBeforeDictionary has to come once before the first NextEntry, or the ignored
// byte would count towards entry 0.
DictionaryWalk::DictionaryWalk(ByteFile& image, std::uint64_t byteBeforeDictionary)
    : image_(image), position_(byteBeforeDictionary) {
  image_.Seek(byteBeforeDictionary);
}

std::optional<GameByte> DictionaryWalk::NextByte() {
  // Both counters start at 0, so the first call fills the buffer too.
  if (next_ == filled_) {
    filled_ = image_.ReadSome(buffer_);
    next_ = 0;
    if (filled_ == 0) {
      return std::nullopt;
    }
  }
  ++position_;
  return buffer_[next_++];
}

bool DictionaryWalk::SkipByteBeforeDictionary() {
  return NextByte().has_value();
}

bool DictionaryWalk::NextEntry(std::vector<GameByte>& bytes) {
  bytes.clear();
  for (;;) {
    const std::optional<GameByte> byte = NextByte();
    if (!byte) {
      return false;
    }
    if (DecodeGameChar(*byte).kind == DecodedKind::kTerminator) {
      // Two terminators in a row give an empty entry, which still counts as complete and takes an
      // index.
      return true;
    }
    bytes.push_back(*byte);
  }
}

}  // namespace gametext
