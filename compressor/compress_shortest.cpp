#include "compressor/compress_shortest.h"

#include <algorithm>
#include <bit>
#include <limits>

#include "compressor/code_writer.h"

namespace compressor {
namespace {

constexpr std::uint64_t kUnreached = std::numeric_limits<std::uint64_t>::max();

// How much text is searched before looking for settled codes; doubled while
// the paths keep apart, so the looking stays in proportion to the text.
constexpr std::size_t kFirstCheck = 1024;

// Feeding in slices keeps the memory of a long text to the unsettled part.
constexpr std::size_t kSlice = 4096;

}  // namespace

ShortestEncoder::ShortestEncoder(const PhraseIndex& dictionary) : dictionary_(dictionary) {
  Reset();
}

void ShortestEncoder::Reset() {
  pending_.clear();
  lastLength_.assign(1, 0);
  cost_.fill(kUnreached);
  cost_[0] = 0;
  base_ = 0;
  next_ = 0;
  nextCheck_ = kFirstCheck;
  byteCount_ = 0;
}

void ShortestEncoder::Feed(std::string_view piece, std::string& out) {
  while (!piece.empty()) {
    const std::string_view slice = piece.substr(0, kSlice);
    piece.remove_prefix(slice.size());
    pending_.append(slice);
    lastLength_.resize(pending_.size() + 1);
    Advance(false);
    if (next_ - base_ >= nextCheck_) {
      WriteSettled(out);
    }
  }
}

void ShortestEncoder::Finish(std::string& out) {
  Advance(true);
  const std::size_t end = base_ + pending_.size();
  CollectPath(end);
  WritePath(end, out);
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

void ShortestEncoder::WriteSettled(std::string& out) {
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

void ShortestEncoder::WritePath(std::size_t upTo, std::string& out) {
  if (upTo == base_) {
    return;
  }
  {
    CodeWriter writer(out, 7 * path_.size());
    const std::string_view text = pending_;
    // `path_` holds the positions last first; walk it from the front.
    for (std::size_t step = path_.size() - 1; step > 0 && path_[step - 1] <= upTo; --step) {
      const std::size_t from = path_[step] - base_;
      const std::size_t length = path_[step - 1] - path_[step];
      const std::string_view code = length == 1 ? PhraseIndex::CharacterCode(text[from])
                                                : dictionary_.Find(text.substr(from, length));
      writer.Write(code.data(), code.size());
      byteCount_ += code.size() == 4 ? 1u : 2u;
    }
  }
  const std::size_t written = upTo - base_;
  pending_.erase(0, written);
  lastLength_.erase(lastLength_.begin(),
                    lastLength_.begin() + static_cast<std::ptrdiff_t>(written));
  base_ = upTo;
}

CompressionOutcome CompressShortest(std::string_view text, const PhraseIndex& dictionary) {
  if (const auto refused = FindRefusedCharacter(text)) {
    return *refused;
  }
  Compression result{{}, 0, text.size()};
  ShortestEncoder encoder(dictionary);
  encoder.Feed(text, result.codeText);
  encoder.Finish(result.codeText);
  result.byteCount = encoder.ByteCount();
  return result;
}

}  // namespace compressor
