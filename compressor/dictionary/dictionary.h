// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <bitset>
#include <cstddef>

#include "compressor/dictionary/phrase_index.h"
#include "gametext/compression_table.h"

namespace compressor {

using UnknownEntries = std::bitset<gametext::kCompressionTableSize>;

// A dictionary as the compressor writes with it and reads back through it:
// the text of every entry and the phrase index made from those texts, built
// together once and never changed afterwards. Whether the texts are the
// built-in phrases or a ROM image's entries is settled when it is built;
// nothing that uses it asks again.
class Dictionary {
 public:
  // The built-in phrases: built on first use, then shared by the whole run.
  static const Dictionary& BuiltIn();

  // The entries of a table read from a ROM image.
  explicit Dictionary(const gametext::CompressionTable& table);

  // The entries a table file gives; those in `unknown` it does not give, so
  // they stand for no text: never matched, and refused when read back.
  Dictionary(const gametext::CompressionTable& table, const UnknownEntries& unknown);

  // Entry i's text; an entry that holds a byte that reads as nothing is marked
  // in `holdsUnreadableByte`. The built-in dictionary's entry 0 is empty.
  const gametext::CompressionTable& Table() const { return table_; }

  const PhraseIndex& Index() const { return index_; }

  // The entries whose text is not known: only a table file leaves some out.
  // Each is also marked in Table().holdsUnreadableByte, so that whatever
  // asks only that never takes it for text.
  const UnknownEntries& Unknown() const { return unknown_; }

  // The first entry a listing shows: a ROM image's entry 0 is listed as read,
  // while the built-in dictionary has no entry 0 to list.
  std::size_t FirstListedEntry() const { return firstListedEntry_; }

 private:
  Dictionary(const gametext::CompressionTable& table, std::size_t firstListedEntry,
             const UnknownEntries& unknown);

  gametext::CompressionTable table_;
  UnknownEntries unknown_;
  PhraseIndex index_;
  std::size_t firstListedEntry_;
};

}  // namespace compressor
