// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/encoding/text_agreement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace compressor {
namespace {

// Feeds TextAgreement an original and a copy in pieces of unlike sizes and checks the position
// Finish reports, or nothing when the texts agree. One table of altered copies is run under
// several pairs of piece sizes, since the answer must depend on the texts alone. Short texts then
// cover what Cut adds and that Reset forgets an earlier difference.
constexpr std::size_t kBlock = TextAgreement::kBlock;

// The last piece may be shorter, and an empty text gives no pieces. A size of 0 would never end
// the loop.
std::vector<std::string> Cut(const std::string& text, std::size_t size) {
  std::vector<std::string> pieces;
  for (std::size_t at = 0; at < text.size(); at += size) {
    pieces.push_back(text.substr(at, size));
  }
  return pieces;
}

TEST(TextAgreement, SaysFromWhichBlockOnTwoTextsDiffer) {
  // Not periodic in the block, so that a shifted copy differs in every block.
  std::string text;
  // Three whole blocks and a tail of 10 characters, which no digest covers, so only Finish
  // compares it.
  for (std::size_t at = 0; at < 3 * kBlock + 10; ++at) {
    text += static_cast<char>('a' + at % 23);
  }
  std::string laterBlock = text;
  laterBlock[2 * kBlock + 5] = '#';
  std::string lastPart = text;
  lastPart.back() = '#';
  const struct {
    const char* name;
    std::string copy;
    std::optional<std::size_t> difference;
  } cases[] = {
      {"the same", text, std::nullopt},
      {"a character in the third block", laterBlock, 2 * kBlock + 1},
      {"a character in the part after the last block", lastPart, 3 * kBlock + 1},
      {"a character short", text.substr(1), 1},
      {"blocks short", text.substr(0, kBlock + 3), kBlock + 1},
      {"longer", text + "a", 3 * kBlock + 1},
      {"empty", "", 1},
  };
  for (const auto& c : cases) {
    // Pieces of 1000 straddle block ends and go through the side's buffer; pieces of one or three
    // blocks are digested where they lie.
    for (const std::size_t originalCut : {std::size_t{1000}, kBlock, 3 * kBlock}) {
      for (const std::size_t copyCut : {std::size_t{7}, kBlock + 1}) {
        SCOPED_TRACE(testing::Message() << c.name << ", cuts " << originalCut << " " << copyCut);
        TextAgreement agreement;
        const auto original = Cut(text, originalCut);
        const auto copy = Cut(c.copy, copyCut);
        // Either side may run ahead of the other.
        for (std::size_t at = 0; at < std::max(original.size(), copy.size()); ++at) {
          if (at < copy.size()) {
            agreement.Copy(copy[at]);
          }
          if (at < original.size()) {
            agreement.Original(original[at]);
          }
        }
        // For "blocks short" the copy completes 1 block against 3, so the position is 1 * 4096 + 1
        // = 4097.
        EXPECT_EQ(agreement.Finish(), c.difference);
      }
    }
  }
}

// Two texts that agree as a whole still differ when text moved across a cut.
TEST(TextAgreement, NoTextMovesAcrossACut) {
  TextAgreement agreement;
  agreement.Original("ab");
  agreement.Copy("a");
  // The lengths here are 2 and 1, with no block complete, so the difference is set to 0 * 4096 +
  // 1.
  agreement.Cut();
  agreement.Original("c");
  agreement.Copy("bc");
  EXPECT_EQ(agreement.Finish(), 1u);

  agreement.Reset();
  agreement.Original("ab");
  agreement.Copy("ab");
  agreement.Cut();
  agreement.Original("c");
  agreement.Copy("c");
  EXPECT_EQ(agreement.Finish(), std::nullopt);
}

TEST(TextAgreement, StartsAgainAfterReset) {
  TextAgreement agreement;
  agreement.Original("abc");
  agreement.Copy("abd");
  // The third character differs, but the position is that of its block's start.
  EXPECT_EQ(agreement.Finish(), 1u);
  agreement.Reset();
  agreement.Original("abc");
  agreement.Copy("abc");
  EXPECT_EQ(agreement.Finish(), std::nullopt);
}

}  // namespace
}  // namespace compressor
