// SPDX-License-Identifier: GPL-3.0-or-later
#include "gametext/dictionary_bytes.h"

#include <algorithm>
#include <utility>

#include "gametext/compression_table.h"
#include "gametext/dictionary_walk.h"
#include "gametext/rom_layout.h"

namespace gametext {

std::optional<DictionaryBytes> DictionaryBytes::OfRun(std::vector<GameByte> run) {
  DictionaryBytes bytes;
  std::size_t index = 0;
  for (std::size_t at = 0; at < run.size(); ++at) {
    if (DecodeGameChar(run[at]).kind != DecodedKind::kTerminator) {
      continue;
    }
    if (index == kCompressionTableSize) {
      return std::nullopt;
    }
    bytes.starts_[++index] = at + 1;
  }
  if (index != kCompressionTableSize || bytes.starts_[index] != run.size()) {
    return std::nullopt;
  }
  bytes.run_ = std::move(run);
  return bytes;
}

std::span<const GameByte> DictionaryBytes::Entry(std::size_t index) const {
  return std::span<const GameByte>(run_).subspan(starts_[index],
                                                 starts_[index + 1] - 1 - starts_[index]);
}

bool DictionaryBytes::OverwriteEntryStart(std::size_t index, std::span<const GameByte> bytes) {
  const bool holdsTerminator = std::any_of(bytes.begin(), bytes.end(), [](GameByte byte) {
    return DecodeGameChar(byte).kind == DecodedKind::kTerminator;
  });
  if (bytes.size() > Entry(index).size() || holdsTerminator) {
    return false;
  }
  std::copy(bytes.begin(), bytes.end(), run_.begin() + static_cast<std::ptrdiff_t>(starts_[index]));
  return true;
}

DictionaryBytes ReadDictionaryBytes(ByteFile& image) {
  DictionaryWalk walk(image, LayoutOf(image).byteBeforeDictionaryOffset);
  if (!walk.SkipByteBeforeDictionary()) {
    ThrowTableIncomplete(0);
  }
  std::vector<GameByte> run;
  std::vector<GameByte> entry;
  for (std::size_t index = 0; index < kCompressionTableSize; ++index) {
    if (!walk.NextEntry(entry)) {
      ThrowTableIncomplete(index);
    }
    run.insert(run.end(), entry.begin(), entry.end());
    run.push_back(0x00);
  }
  // The walk ends each entry at the bytes OfRun counts, so the run is whole.
  return *DictionaryBytes::OfRun(std::move(run));
}

}  // namespace gametext
