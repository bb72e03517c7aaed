// SPDX-License-Identifier: GPL-3.0-or-later
// The entries an encoder hands over with its codes are the entries its codes
// name, whichever encoder, however the text is cut, spilled or not.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "compressor/dictionary/dictionary.h"
#include "compressor/encoding/checked_encoder.h"
#include "compressor/encoding/compress_shortest.h"
#include "compressor/encoding/greedy_encoder.h"
#include "compressor/tests/support/random_text.h"
#include "compressor/tests/support/repeated_text.h"
#include "gametext/code_notation.h"
#include "gametext/tests/support/memory_temporary_files.h"

namespace {

// The entries named by the two-byte codes of well-formed codes, and with
// kEveryCode kCharacterCode for each one-byte code among them.
std::vector<std::uint16_t> EntriesNamedBy(std::string_view codes, compressor::EntriesKept kept) {
  std::vector<std::uint16_t> entries;
  while (!codes.empty()) {
    const auto code = gametext::ReadCode(codes);
    EXPECT_TRUE(code.has_value()) << codes;
    // EXPECT_TRUE records a failure but does not stop the function, so without this break the
    // empty optional would be dereferenced below.
    if (!code) {
      break;
    }
    if (code->IsDictionaryCode()) {
      entries.push_back(
          static_cast<std::uint16_t>(gametext::IndexOfCode({code->first, code->second})));
    } else if (kept == compressor::EntriesKept::kEveryCode) {
      // The placeholder keeps the list at one element per code, in code order, so a character code
      // reported in the wrong place also fails the comparison.
      entries.push_back(compressor::kCharacterCode);
    }
    // Dropping exactly the bytes just read puts the next code at the front and makes the loop end.
    codes.remove_prefix(code->length);
  }
  return entries;
}

TEST(ChosenEntries, AreTheEntriesTheCodesName) {
  const compressor::Dictionary& dictionary = compressor::Dictionary::BuiltIn();
  // The fixed seed gives the same random text on every run, so a failure can be repeated.
  std::mt19937 random(7);
  const std::vector<std::string> texts = {
      "",
      " in the",
      "Well, I'll be... you found the way out of the cave!",
      testsupport::RandomText(random, " abcdefghilmnorstuwy.,'", 5000),
      // Long enough for the fewest-bytes encoding to spill what it cannot
      // settle yet.
      testsupport::Repeated(" you", 20000),
  };
  // The name appears only in failure messages; the encoder is owned here and lent to each
  // CheckedEncoder by reference.
  struct Kind {
    const char* name;
    std::unique_ptr<compressor::Encoder> encoder;
  };
  std::vector<Kind> kinds;
  kinds.push_back({"greedy", std::make_unique<compressor::GreedyEncoder>(dictionary.Index())});
  kinds.push_back({"fewest bytes, spilling",
                   std::make_unique<compressor::ShortestEncoder>(
                       dictionary.Index(), 1000, testsupport::TemporaryFilesInMemory())});
  // Each encoder is reused for all texts and cuts, so a case also depends on the encoder starting
  // afresh after the one before it.
  for (Kind& kind : kinds) {
    for (const std::string& text : texts) {
      // The step text.size() + 1 is longer than the text, so a text that is not empty goes in as
      // one piece. For the seven characters of " in the", a cut of 1 makes seven Feed calls, while
      // cuts of 7 and 8 make one each.
      for (const auto& [cut, kept] :
           {std::pair{std::size_t{1}, compressor::EntriesKept::kDictionaryCodes},
            std::pair{std::size_t{7}, compressor::EntriesKept::kEveryCode},
            std::pair{text.size() + 1, compressor::EntriesKept::kDictionaryCodes},
            std::pair{text.size() + 1, compressor::EntriesKept::kEveryCode}}) {
        // Both collectors are declared before the CheckedEncoder because its callbacks hold
        // references to them and append as output arrives.
        std::string codes;
        std::vector<std::uint16_t> chosen;
        compressor::CheckedEncoder checked(
            dictionary, *kind.encoder, [&](std::string_view piece) { codes.append(piece); },
            [&](std::span<const std::uint16_t> entries) {
              chosen.insert(chosen.end(), entries.begin(), entries.end());
            },
            kept);
        // For the empty text the body does not run, so that case covers Finish without any Feed
        // before it.
        for (std::size_t at = 0; at < text.size(); at += cut) {
          checked.Feed(std::string_view(text).substr(at, cut));
        }
        // Finish must come before the comparison, since an encoder may hold back the end of the
        // text until it knows that nothing follows.
        checked.Finish();
        EXPECT_EQ(chosen, EntriesNamedBy(codes, kept))
            << kind.name << ", cut every " << cut
            << (kept == compressor::EntriesKept::kEveryCode ? ", every code: " : ": ")
            << text.substr(0, 40);
      }
    }
  }
}

}  // namespace
