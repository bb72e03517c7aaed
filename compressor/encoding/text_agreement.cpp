// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/encoding/text_agreement.h"

#include <algorithm>
#include <functional>

namespace compressor {
namespace {

// Two blocks that differ in any byte get other digests but for a chance too
// small to weigh; both sides are digested by the same run of the program.
std::size_t Digest(std::string_view block) {
  return std::hash<std::string_view>{}(block);
}

}  // namespace

void TextAgreement::Side::Clear() {
  block.clear();
  completeBlocks = 0;
  digests.clear();
}

void TextAgreement::Add(Side& side, std::string_view piece) {
  while (!piece.empty()) {
    std::string_view part = piece.substr(0, kBlock - side.block.size());
    piece.remove_prefix(part.size());
    if (side.block.empty() && part.size() == kBlock) {
      // A whole block within the piece is digested where it lies.
      side.digests.push_back(Digest(part));
      ++side.completeBlocks;
      continue;
    }
    side.block.append(part);
    if (side.block.size() == kBlock) {
      side.digests.push_back(Digest(side.block));
      ++side.completeBlocks;
      side.block.clear();
    }
  }
  Match();
}

void TextAgreement::Match() {
  while (!original_.digests.empty() && !copy_.digests.empty()) {
    if (!difference_ && original_.digests.front() != copy_.digests.front()) {
      difference_ = matchedBlocks_ * kBlock + 1;
    }
    original_.digests.pop_front();
    copy_.digests.pop_front();
    ++matchedBlocks_;
  }
}

void TextAgreement::Cut() {
  if (!difference_ && (original_.completeBlocks != copy_.completeBlocks ||
                       original_.block.size() != copy_.block.size())) {
    difference_ = std::min(original_.completeBlocks, copy_.completeBlocks) * kBlock + 1;
  }
}

std::optional<std::size_t> TextAgreement::Finish() {
  if (!difference_ &&
      (original_.completeBlocks != copy_.completeBlocks || original_.block != copy_.block)) {
    // Every block that both completed agreed; the first that did not
    // complete on both sides is where they part.
    difference_ = std::min(original_.completeBlocks, copy_.completeBlocks) * kBlock + 1;
  }
  return difference_;
}

void TextAgreement::Reset() {
  original_.Clear();
  copy_.Clear();
  matchedBlocks_ = 0;
  difference_.reset();
}

}  // namespace compressor
