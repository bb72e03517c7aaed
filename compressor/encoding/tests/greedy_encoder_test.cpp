// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/encoding/greedy_encoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "compressor/dictionary/dictionary.h"
#include "compressor/encoding/compress_text.h"
#include "compressor/tests/support/repeated_text.h"

namespace compressor {
namespace {

using testsupport::Repeated;

// Streamed equals whole: what the encoder writes for a text in pieces of any
// size is what CompressText writes for the whole text, and the text it says it
// settled is the text.
TEST(GreedyEncoder, WritesWhatTheWholeTextGivesWhereverThePiecesAreCut) {
  // Runs of one letter with pieces of 3 and 16 characters make a match depend on characters that
  // may not have been fed yet, so settling a code too early would change the result.
  gametext::CompressionTable table;
  table[1] = "aaa";
  table[2] = "aaaaaaaaaaaaaaaa";
  table[3] = "abc";
  const Dictionary loaded(table);
  const struct {
    const Dictionary* dictionary;
    std::string text;
  } cases[] = {
      {&Dictionary::BuiltIn(), ""},
      {&Dictionary::BuiltIn(), "Hi"},
      {&Dictionary::BuiltIn(),
       Repeated("@Do you want to rest? er in the house, my friend. ", 5000)},
      {&loaded, Repeated("a", 3001)},
      {&loaded, Repeated("aabcaaaaab", 3000)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 20));
    const Compression whole = std::get<Compression>(CompressText(c.text, c.dictionary->Index()));
    std::mt19937 random(static_cast<unsigned>(c.text.size()));
    // The bound sets how the text is cut: 1 feeds single characters and empty pieces, 17 and 40
    // cut near the length of a long match, and 5000 feeds large blocks.
    for (const std::size_t longest :
         {std::size_t{1}, std::size_t{17}, std::size_t{40}, std::size_t{5000}}) {
      GreedyEncoder encoder(c.dictionary->Index());
      Settled settled;
      for (std::size_t at = 0; at < c.text.size();) {
        const std::size_t length = std::uniform_int_distribution<std::size_t>(0, longest)(random);
        encoder.Feed(std::string_view(c.text).substr(at, length), settled);
        at += length;
      }
      // The encoder may still hold the tail until it knows that no more text follows. For the
      // empty text this is the only call made.
      encoder.Finish(settled);
      EXPECT_TRUE(settled.codes == whole.codeText) << "pieces up to " << longest;
      EXPECT_TRUE(settled.text == c.text) << "pieces up to " << longest;
      EXPECT_EQ(encoder.ByteCount(), whole.byteCount);

      // A reset encoder must behave like a new one: the count is 2 for "Hi" alone, not added to
      // the previous total.
      encoder.Reset();
      Settled again;
      encoder.Feed("Hi", again);
      encoder.Finish(again);
      EXPECT_EQ(again.codes, "[78][99]");
      EXPECT_EQ(encoder.ByteCount(), 2u);
    }
  }
}

}  // namespace
}  // namespace compressor
