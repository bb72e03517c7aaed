#include "compressor/text_agreement.h"

#include <algorithm>

namespace compressor {
namespace {

// FNV-1a: a text that differs in any byte gets another digest but for a
// chance too small to weigh.
constexpr std::uint64_t kDigestStart = 14695981039346656037ull;
constexpr std::uint64_t kDigestPrime = 1099511628211ull;

}  // namespace

void TextAgreement::Side::StartBlock() {
  digest = kDigestStart;
}

void TextAgreement::Add(Side& side, std::string_view piece) {
  while (!piece.empty()) {
    const std::size_t room = kBlock - side.length % kBlock;
    const std::string_view part = piece.substr(0, room);
    std::uint64_t digest = side.digest;
    for (const char c : part) {
      digest = (digest ^ static_cast<unsigned char>(c)) * kDigestPrime;
    }
    side.digest = digest;
    side.length += part.size();
    piece.remove_prefix(part.size());
    if (side.length % kBlock == 0) {
      side.blocks.push_back(side.digest);
      side.StartBlock();
    }
  }
  Match();
}

void TextAgreement::Match() {
  while (!original_.blocks.empty() && !copy_.blocks.empty()) {
    if (!difference_ && original_.blocks.front() != copy_.blocks.front()) {
      difference_ = matchedBlocks_ * kBlock + 1;
    }
    original_.blocks.pop_front();
    copy_.blocks.pop_front();
    ++matchedBlocks_;
  }
}

std::optional<std::size_t> TextAgreement::Finish() {
  if (!difference_ && (original_.length != copy_.length || original_.digest != copy_.digest)) {
    // Every complete block agreed; the first one that did not complete on
    // both sides is where they part.
    difference_ = std::min(original_.length, copy_.length) / kBlock * kBlock + 1;
  }
  return difference_;
}

void TextAgreement::Reset() {
  original_ = Side();
  copy_ = Side();
  matchedBlocks_ = 0;
  difference_.reset();
}

}  // namespace compressor
