// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/encoding/compress_shortest.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <span>
#include <utility>

#include "compressor/encoding/code_writer.h"
#include "gametext/code_notation.h"

namespace compressor {
namespace {

// Keeps the entry of the code for `length` characters as `out` asks. Inline,
// as the test it replaced was: it runs for every code the encoder writes.
inline void KeepEntry(const PhraseIndex& dictionary, std::size_t length, std::string_view code,
                      Settled& out) {
  if (out.keepEntries == EntriesKept::kNone) {
    return;
  }
  if (length > 1) {
    out.entries.push_back(dictionary.EntryOfCode(code));
  } else if (out.keepEntries == EntriesKept::kEveryCode) {
    out.entries.push_back(kCharacterCode);
  }
}

constexpr std::uint64_t kUnreached = std::numeric_limits<std::uint64_t>::max();

// How much text is searched before looking for settled codes; doubled while
// the paths keep apart, so the looking stays in proportion to the text.
constexpr std::size_t kFirstCheck = 1024;

// Feeding in slices keeps the memory of a long text to the unsettled part.
constexpr std::size_t kSlice = 4096;

}  // namespace

ShortestEncoder::ShortestEncoder(const PhraseIndex& dictionary, std::size_t memoryLimit,
                                 gametext::TemporaryFileFactory createSpillFile)
    : dictionary_(dictionary),
      memoryLimit_(memoryLimit),
      createSpillFile_(std::move(createSpillFile)) {
  Reset();
}

ShortestEncoder::~ShortestEncoder() {
  CloseFiles();
}

void ShortestEncoder::CloseFiles() {
  spilledText_.reset();
  spilledLengths_.reset();
}

void ShortestEncoder::Reset() {
  CloseFiles();
  pending_.clear();
  lastLength_.assign(1, 0);
  cost_.fill(kUnreached);
  cost_[0] = 0;
  base_ = 0;
  next_ = 0;
  nextCheck_ = kFirstCheck;
  byteCount_ = 0;
}

void ShortestEncoder::Feed(std::string_view piece, Settled& out) {
  while (!piece.empty()) {
    const std::string_view slice = piece.substr(0, kSlice);
    piece.remove_prefix(slice.size());
    pending_.append(slice);
    lastLength_.resize(pending_.size() + 1);
    Advance(false);
    if (spilledText_) {
      Spill();
    } else if (next_ - base_ >= nextCheck_) {
      WriteSettled(out);
      if (next_ - base_ >= memoryLimit_) {
        Spill();
      }
    }
  }
}

void ShortestEncoder::Finish(Settled& out) {
  Advance(true);
  const std::size_t end = base_ + pending_.size();
  if (spilledText_) {
    next_ = end;
    Spill();
    WriteSpilledPath(out);
    return;
  }
  CollectPath(end);
  WritePath(end, out);
}

void ShortestEncoder::Spill() {
  if (!spilledText_) {
    spilledText_ = createSpillFile_();
    spilledLengths_ = createSpillFile_();
    spilledFrom_ = base_;
  }
  // Positions up to `next_` are searched: their last codes are final, and no
  // walk reads their text again. Each file only grows, so it is written at
  // its end.
  const std::size_t written = next_ - base_;
  spilledText_->Write(std::span(reinterpret_cast<const std::uint8_t*>(pending_.data()), written));
  spilledLengths_->Write(std::span(lastLength_.data() + 1, written));
  pending_.erase(0, written);
  lastLength_.erase(lastLength_.begin(),
                    lastLength_.begin() + static_cast<std::ptrdiff_t>(written));
  base_ = next_;
}

void ShortestEncoder::WriteSpilledPath(Settled& out) {
  const std::size_t span = base_ - spilledFrom_;
  // Back from the end: one bit per position on the path.
  std::vector<bool> onPath(span + 1, false);
  constexpr std::size_t kBlock = 1 << 16;
  std::vector<std::uint8_t> block;
  std::size_t blockStart = span;  // file offset of block[0]; none read yet
  for (std::size_t at = span; at > 0;) {
    onPath[at] = true;
    // The last code of position `at` is byte `at - 1` of the file.
    if (at - 1 < blockStart) {
      blockStart = at > kBlock ? at - kBlock : 0;
      block = gametext::ReadBytesAt(*spilledLengths_, blockStart, at - blockStart);
    }
    at -= std::clamp<std::size_t>(block[at - 1 - blockStart], 1, at);
  }
  onPath[0] = true;
  // Then front to back through the text, a block of codes at a time, with a
  // code's worth of overlap between blocks of text.
  constexpr std::size_t kCodesPerBlock = 4096;
  std::string text;
  std::size_t textStart = 0;  // the offset of text[0]
  std::size_t from = 0;
  for (std::size_t at = 1; at <= span;) {
    {
      CodeWriter writer(out.codes, gametext::kDictionaryCodeLength * kCodesPerBlock);
      for (std::size_t codes = 0; at <= span && codes < kCodesPerBlock; ++at) {
        if (!onPath[at]) {
          continue;
        }
        if (at > textStart + text.size()) {
          text.erase(0, from - textStart);
          textStart = from;
          const std::uint64_t readFrom = textStart + text.size();
          const std::vector<std::uint8_t> read =
              gametext::ReadBytesAt(*spilledText_, readFrom,
                                    static_cast<std::size_t>(std::min<std::uint64_t>(
                                        kBlock, spilledText_->Size() - readFrom)));
          text.append(read.begin(), read.end());
        }
        const std::string_view piece = std::string_view(text).substr(from - textStart, at - from);
        const std::string_view code =
            piece.size() == 1 ? PhraseIndex::CharacterCode(piece[0]) : dictionary_.Find(piece);
        writer.Write(code.data(), code.size());
        KeepEntry(dictionary_, piece.size(), code, out);
        out.text.append(piece);
        byteCount_ += code.size() == gametext::kByteCodeLength ? 1u : 2u;
        ++codes;
        from = at;
      }
    }
    Drain(out);
  }
  CloseFiles();
}

void ShortestEncoder::Advance(bool textEnds) {
  const std::size_t end = base_ + pending_.size();
  const std::size_t stop = textEnds                               ? end
                           : pending_.size() >= kLongestCandidate ? end - kLongestCandidate + 1
                                                                  : base_;
  const std::string_view text = pending_;
  for (std::size_t at = next_; at < stop; ++at) {
    const std::uint64_t cost = cost_[at % kRing];
    // Arrivals at a position come from ever shorter last codes; at equal cost
    // the latest wins, so the shortest last code wins ties. That puts the long
    // codes of a tie first, where the paths of a long run of blanks meet again
    // and can be written.
    if (cost + 1 <= cost_[(at + 1) % kRing]) {
      cost_[(at + 1) % kRing] = cost + 1;
      lastLength_[at + 1 - base_] = 1;
    }
    // Written without branches: whether a prefix has a code is a coin toss
    // the processor would guess wrong.
    dictionary_.VisitPrefixes(text.substr(at - base_), [&](std::size_t length, bool hasCode) {
      const std::uint64_t offered = hasCode ? cost + 2 : kUnreached;
      std::uint64_t& known = cost_[(at + length) % kRing];
      std::uint8_t& last = lastLength_[at + length - base_];
      const bool better = offered <= known;
      last = better ? static_cast<std::uint8_t>(length) : last;
      known = better ? offered : known;
    });
    cost_[(at + kLongestCandidate + 1) % kRing] = kUnreached;
  }
  next_ = std::max(next_, stop);
}

void ShortestEncoder::CollectPath(std::size_t end) {
  path_.clear();
  for (std::size_t at = end; at > base_; at -= lastLength_[at - base_]) {
    path_.push_back(at);
  }
  path_.push_back(base_);
}

void ShortestEncoder::WriteSettled(Settled& out) {
  // Every path that can still grow passes through one of the last sixteen
  // searched positions; the codes in front of the point where all their
  // paths meet are the same whichever of them wins.
  CollectPath(next_);
  std::size_t meeting = next_;
  const std::size_t first = std::max(base_, next_ >= 15 ? next_ - 15 : 0);
  for (std::size_t end = first; end < next_ && meeting > base_; ++end) {
    std::size_t at = end;
    std::size_t onPath = 0;
    while (at != path_[onPath]) {
      if (at > path_[onPath]) {
        at -= lastLength_[at - base_];
      } else {
        ++onPath;
      }
    }
    meeting = std::min(meeting, at);
  }
  const std::size_t unsettledBefore = next_ - base_;
  WritePath(meeting, out);
  nextCheck_ = next_ - base_ > unsettledBefore / 2 ? nextCheck_ * 2 : kFirstCheck;
}

void ShortestEncoder::WritePath(std::size_t upTo, Settled& out) {
  if (upTo == base_) {
    return;
  }
  {
    CodeWriter writer(out.codes, gametext::kDictionaryCodeLength * path_.size());
    const std::string_view text = pending_;
    // `path_` holds the positions last first; walk it from the front.
    for (std::size_t step = path_.size() - 1; step > 0 && path_[step - 1] <= upTo; --step) {
      const std::size_t from = path_[step] - base_;
      const std::size_t length = path_[step - 1] - path_[step];
      const std::string_view code = length == 1 ? PhraseIndex::CharacterCode(text[from])
                                                : dictionary_.Find(text.substr(from, length));
      writer.Write(code.data(), code.size());
      KeepEntry(dictionary_, length, code, out);
      byteCount_ += code.size() == gametext::kByteCodeLength ? 1u : 2u;
    }
  }
  const std::size_t written = upTo - base_;
  out.text.append(pending_, 0, written);
  pending_.erase(0, written);
  lastLength_.erase(lastLength_.begin(),
                    lastLength_.begin() + static_cast<std::ptrdiff_t>(written));
  base_ = upTo;
}

CompressionOutcome CompressShortest(std::string_view text, const PhraseIndex& dictionary) {
  if (const auto refused = FindRefusedCharacter(text)) {
    return *refused;
  }
  ShortestEncoder encoder(dictionary);
  Settled settled;
  encoder.Feed(text, settled);
  encoder.Finish(settled);
  return Compression{std::move(settled.codes), encoder.ByteCount(), text.size()};
}

}  // namespace compressor
