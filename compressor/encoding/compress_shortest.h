// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "compressor/dictionary/phrase_index.h"
#include "compressor/encoding/compress_text.h"
#include "compressor/encoding/encoder.h"
#include "gametext/byte_file.h"
#include "gametext/temporary_file.h"

namespace compressor {

// Encodes UTF-8 `text` in the fewest bytes that `dictionary` allows: at each
// position the character's one-byte code or the two-byte code of any
// dictionary piece that matches there (a piece of one character is never
// worth its two bytes). Refuses the same texts as CompressText, naming the
// same character.
//
// Among equally short encodings it takes the one whose last code covers the
// fewest characters, and in front of that code the same rule again: read from
// the end, the codes are as short as they can be, which puts long codes first.
// For "abc" with the pieces "ab" and "bc", it gives "ab" then "c".
CompressionOutcome CompressShortest(std::string_view text, const PhraseIndex& dictionary);

// The shortest encoding for text that arrives in pieces, in bounded memory.
// Shortest paths are found front to back; a code is written as soon as every
// path that could still become the shortest passes behind it, so what is
// written never depends on how the text was cut into pieces. In English that
// happens within a few words. Where the best choice depends on text not yet
// seen (a long periodic run such as " you you you", whose best parse depends
// on how it ends), the unsettled part goes to temporary files once it passes
// `memoryLimit` characters: its text and the last code of each position's
// shortest path, a byte each. When the text ends, the path is traced back
// through the files, keeping one bit per character of that part, and its codes
// are written front to back, a block at a time, each block handed to the
// drain. The files come from `createSpillFile`; a failure of theirs throws
// gametext::FileError.
class ShortestEncoder final : public Encoder {
 public:
  explicit ShortestEncoder(
      const PhraseIndex& dictionary, std::size_t memoryLimit = 1 << 18,
      gametext::TemporaryFileFactory createSpillFile = gametext::CreateTemporaryFile);
  ~ShortestEncoder() override;

  void Reset() override;
  void Feed(std::string_view piece, Settled& out) override;
  void Finish(Settled& out) override;
  std::size_t ByteCount() const override { return byteCount_; }

 private:
  static constexpr std::size_t kRing = 32;

  // Runs the search over every position whose pieces are all known.
  void Advance(bool textEnds);
  // Writes the codes in front of the latest position that every path passes.
  void WriteSettled(Settled& out);
  // Puts the positions of the shortest path to `end` into `path_`, last first.
  void CollectPath(std::size_t end);
  // Writes the codes of `path_` up to position `upTo` and drops their text.
  void WritePath(std::size_t upTo, Settled& out);
  // Moves the searched text and the last codes of its positions to the files.
  void Spill();
  // Traces the path back through the files and writes its codes.
  void WriteSpilledPath(Settled& out);
  void CloseFiles();

  const PhraseIndex& dictionary_;
  const std::size_t memoryLimit_;
  const gametext::TemporaryFileFactory createSpillFile_;
  std::string pending_;                    // the text not yet written
  std::vector<std::uint8_t> lastLength_;   // per position: the last code of its shortest path
  std::array<std::uint64_t, kRing> cost_;  // the fewest bytes up to each position near `next_`
  std::size_t base_ = 0;                   // the position of the first character of `pending_`
  std::size_t next_ = 0;                   // the first position not yet searched
  std::size_t nextCheck_ = 0;
  std::size_t byteCount_ = 0;
  std::vector<std::size_t> path_;
  // The text from `spilledFrom_` to `base_`.
  std::unique_ptr<gametext::ByteFile> spilledText_;
  // The last codes of the positions after `spilledFrom_`.
  std::unique_ptr<gametext::ByteFile> spilledLengths_;
  std::size_t spilledFrom_ = 0;
};

}  // namespace compressor
