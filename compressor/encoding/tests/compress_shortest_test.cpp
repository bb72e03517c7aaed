// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/encoding/compress_shortest.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <random>

#include "compressor/decoding/decompress_codes.h"
#include "compressor/dictionary/dictionary.h"
#include "compressor/tests/support/fewest_bytes.h"
#include "compressor/tests/support/repeated_text.h"
#include "gametext/file_error.h"
#include "gametext/tests/support/memory_temporary_files.h"

namespace compressor {
namespace {

// Checks the shortest-parse encoder against independent measures of the same text: pinned codes,
// the greedy encoder, searches for the fewest bytes, and decoding back to the input. Both helpers
// default to or take a phrase index, so a test can switch between the built-in dictionary and
// small tables built for overlaps. The random tests draw a table and a text from one seeded
// generator, encode, then compare byte counts and decode. The last tests feed the same texts to
// the streaming encoder, whose drained output plus its remaining output must equal the result for
// the whole text.
Compression Shortest(std::string_view text,
                     const PhraseIndex& index = Dictionary::BuiltIn().Index()) {
  const CompressionOutcome outcome = CompressShortest(text, index);
  EXPECT_TRUE(std::holds_alternative<Compression>(outcome)) << text;
  return std::holds_alternative<Compression>(outcome) ? std::get<Compression>(outcome)
                                                      : Compression{};
}

// The text must be encodable: std::get throws when CompressText answers with a refusal instead of
// a Compression.
std::size_t GreedyBytes(std::string_view text, const PhraseIndex& index) {
  return std::get<Compression>(CompressText(text, index)).byteCount;
}

using testsupport::Repeated;

// Texts over a few characters and dictionaries of short pieces over the same
// characters, so that pieces overlap and parses compete.
class RandomCases {
 public:
  // A fixed seed makes a failing trial repeatable. Text, Table and Pick share the one generator,
  // so an added or reordered call changes every case drawn after it.
  explicit RandomCases(unsigned seed) : random_(seed) {}

  // Lengths run from 0 to longest inclusive, so the empty text is among the cases. The alphabet
  // must hold at least one character.
  std::string Text(std::size_t longest, std::string_view alphabet) {
    std::string text(Pick(longest + 1), ' ');
    for (char& c : text) {
      c = alphabet[Pick(alphabet.size())];
    }
    return text;
  }

  // Draws 1 to 30 pieces of up to six characters. Entry 0 is left empty because indexes start at
  // 1, and a repeated index overwrites the earlier piece, so a table may end up with fewer entries
  // than draws.
  gametext::CompressionTable Table(std::string_view alphabet) {
    gametext::CompressionTable table;
    const std::size_t entries = 1 + Pick(30);
    for (std::size_t n = 0; n < entries; ++n) {
      std::string piece = Text(6, alphabet);
      table[1 + Pick(767)] = piece.empty() ? "ab" : piece;
    }
    return table;
  }

 private:
  // Gives 0 to count - 1, both included. A count of 0 would wrap to the largest size and yield
  // indexes far out of range.
  std::size_t Pick(std::size_t count) {
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(random_);
  }
  std::mt19937 random_;
};

// Spelling "e" and "r" as one byte each leaves the whole of " in the " for one two-byte code: 1 +
// 1 + 2 = 4 bytes, where greedy spends three two-byte codes.
TEST(CompressShortest, TakesFewerBytesWhereGreedyCommitsTooEarly) {
  // Greedy takes "er " and "in " and "the ": 6 bytes.
  const Compression result = Shortest("er in the ");
  EXPECT_EQ(result.codeText, "[95][A2][15 01]");
  EXPECT_EQ(result.byteCount, 4u);
  EXPECT_EQ(result.characterCount, 10u);
  EXPECT_EQ(GreedyBytes("er in the ", Dictionary::BuiltIn().Index()), 6u);
}

TEST(CompressShortest, AgreesWithGreedyWhereGreedyIsShortest) {
  for (const std::string text : {"", "Hi", " in the ", "x", "   ...Brick Roads", "/#\\"}) {
    // Compares whole results, so the codes, the byte count and the character count must all agree,
    // not only the size.
    EXPECT_EQ(Shortest(text),
              std::get<Compression>(CompressText(text, Dictionary::BuiltIn().Index())))
        << text;
  }
}

// Equal byte counts leave several right answers, so the choice is pinned to keep the codes
// predictable. For "abcde" both parses cost 4 bytes; the one ending in the single character "e"
// wins over the one ending in "cde". Entry 300 repeats entry 1 to show that the code for "abc" is
// still [15 01].
TEST(CompressShortest, BreaksTiesTowardTheShortestLastCode) {
  gametext::CompressionTable table;
  table[1] = "abc";
  table[2] = "cde";
  table[3] = "ab";
  table[4] = "c";
  table[300] = "abc";
  const PhraseIndex index = PhraseIndex::FromCompressionTable(table);
  const struct {
    std::string text;
    std::string codes;
  } cases[] = {
      // "abc" "d" "e" or "a" "b" "cde": 4 bytes each.
      {"abcde", "[15 01][94][95]"},
      {"abcdeabc", "[15 01][94][95][15 01]"},
      // A piece of two characters ties with their one-byte codes, which win.
      {"ab", "[91][92]"},
      // A piece of one character is worth its one-byte code, not two bytes.
      {"c", "[93]"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Shortest(c.text, index).codeText, c.codes) << c.text;
  }
}

TEST(CompressShortest, RefusesTheSameCharacterAsGreedy) {
  for (const std::string text : {"AB&CD", "a\tb", "caf\xC3\xA9", "x\r"}) {
    // The outcomes are compared as variants, so both encoders must refuse, and must name the same
    // character at the same position.
    EXPECT_EQ(CompressShortest(text, Dictionary::BuiltIn().Index()),
              CompressText(text, Dictionary::BuiltIn().Index()))
        << text;
  }
}

// Four characters and pieces of at most six make overlaps frequent, while texts of at most 12
// characters keep the exhaustive comparison small. In all, 300 tables with 10 texts each give 3000
// cases.
TEST(CompressShortest, IsTheBruteForceMinimumOnRandomTextsAndDictionaries) {
  RandomCases random(20261213);
  const std::string alphabet = "abc ";
  for (int trial = 0; trial < 300; ++trial) {
    const gametext::CompressionTable table = random.Table(alphabet);
    // The encoder's index, the decoder and the brute-force pieces all come from this one table;
    // otherwise the counts and the decoded text could not be compared.
    const Dictionary dictionary(table);
    const std::vector<std::string> pieces = testsupport::DictionaryPieces(table);
    for (int round = 0; round < 10; ++round) {
      const std::string text = random.Text(12, alphabet);
      SCOPED_TRACE(testing::Message() << "trial " << trial << " text \"" << text << "\"");
      const Compression result = Shortest(text, dictionary.Index());
      EXPECT_EQ(result.byteCount, testsupport::BruteForceFewestBytes(text, pieces));
      EXPECT_LE(result.byteCount, GreedyBytes(text, dictionary.Index()));
      // A minimal byte count alone would not show that the codes spell the text, so they are
      // decoded too.
      EXPECT_EQ(DecompressCodes(result.codeText, dictionary), DecompressionOutcome(text));
    }
  }
}

TEST(CompressShortest, IsTheBruteForceMinimumWithTheBuiltInDictionary) {
  RandomCases random(7);
  const Dictionary& builtIn = Dictionary::BuiltIn();
  const std::vector<std::string> pieces = testsupport::BuiltInPieces();
  for (int trial = 0; trial < 300; ++trial) {
    const std::string text = random.Text(10, " theinorsa.@");
    SCOPED_TRACE(text);
    const Compression result = Shortest(text);
    EXPECT_EQ(result.byteCount, testsupport::BruteForceFewestBytes(text, pieces));
    EXPECT_LE(result.byteCount, GreedyBytes(text, builtIn.Index()));
    EXPECT_EQ(DecompressCodes(result.codeText, builtIn), DecompressionOutcome(text));
  }
}

// With "aaa" and "aaaaa", 20000 times "a" costs 4000 codes of two bytes, 8000 bytes. For 9999
// times "a" and a "b", 1999 long pieces leave four characters, taken as "aaa" and "a": 3998 + 2 +
// 1 + 1 = 4002 bytes.
TEST(CompressShortest, LongTextsInAnyPiecesGiveTheSameMinimum) {
  RandomCases random(99);
  gametext::CompressionTable table;
  table[1] = "aaa";
  table[2] = "aaaaa";
  table[3] = "abc";
  table[700] = "bca";
  table[9] = "abcab";
  const Dictionary loaded(table);
  const Dictionary& builtIn = Dictionary::BuiltIn();
  const struct {
    const Dictionary* dictionary;
    std::string text;
  } cases[] = {
      {&loaded, std::string(20000, 'a')},
      {&loaded, std::string(9999, 'a') + "b"},
      {&loaded, random.Text(30000, "abc") + random.Text(30000, "abc ")},
      // The best parse of " you you ..." depends on how the run ends.
      {&builtIn, Repeated(" you", 30000)},
      {&builtIn, Repeated(" you", 30001) + "r"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 20));
    const Dictionary& dictionary = *c.dictionary;
    const Compression whole = Shortest(c.text, dictionary.Index());
    EXPECT_EQ(whole.byteCount,
              testsupport::PlainFewestBytes(c.text, c.dictionary == &loaded
                                                        ? testsupport::DictionaryPieces(table)
                                                        : testsupport::BuiltInPieces()));
    EXPECT_EQ(DecompressCodes(whole.codeText, dictionary), DecompressionOutcome(c.text));

    // Pieces of any size, and the unsettled part on disk past 1000 characters.
    ShortestEncoder encoder(dictionary.Index(), 1000);
    Settled settled;
    std::string drained;
    std::string drainedText;
    // Takes over what is settled and empties the buffer; output left in it would be counted again
    // when the rest is appended at the end.
    encoder.SetDrain([&](Settled& out) {
      drained += out.codes;
      drainedText += out.text;
      out.codes.clear();
      out.text.clear();
    });
    std::mt19937 cuts(static_cast<unsigned>(c.text.size()));
    for (std::size_t at = 0; at < c.text.size();) {
      // A length of 0 is allowed, so empty pieces are fed as well.
      const std::size_t length = std::uniform_int_distribution<std::size_t>(0, 40)(cuts);
      encoder.Feed(std::string_view(c.text).substr(at, length), settled);
      // May step past the end after the last piece. That is harmless, since substr shortens the
      // piece to what is left and the loop then stops.
      at += length;
    }
    // Has to come before the comparison: the end of the text decides the last codes, and they
    // arrive in settled rather than in the drained strings.
    encoder.Finish(settled);
    EXPECT_TRUE(drained + settled.codes == whole.codeText);
    EXPECT_TRUE(drainedText + settled.text == c.text) << "the text goes with its codes";
    EXPECT_EQ(encoder.ByteCount(), whole.byteCount);
  }
}

// Each write of each spill file fails in turn, as on a full disk. Every one
// is refused with the disk's error; once the failing write lies past the last
// one, the files in memory give back the codes of the whole text.
TEST(ShortestEncoder, ASpillFileThatFailsAtAnyWriteIsAFileError) {
  const PhraseIndex& index = Dictionary::BuiltIn().Index();
  const std::string text = Repeated(" you", 30000);
  const Compression whole = Shortest(text, index);
  // Runs one encoding with a single chosen write set to fail and tells whether it was refused. A
  // run that is not refused must give the full, correct result.
  const auto refused = [&](testsupport::FailingWrite failing) {
    SCOPED_TRACE("file " + std::to_string(failing.file) + ", write " +
                 std::to_string(failing.write));
    ShortestEncoder encoder(index, 1000, testsupport::TemporaryFilesInMemory(failing));
    Settled settled;
    try {
      encoder.Feed(text, settled);
      encoder.Finish(settled);
    } catch (const gametext::FileError& error) {
      EXPECT_EQ(error.Number(), ENOSPC);
      return true;
    }
    EXPECT_TRUE(settled.codes == whole.codeText);
    EXPECT_EQ(encoder.ByteCount(), whole.byteCount);
    return false;
  };
  int refusals = 0;
  // Moves the failing write forward until a run succeeds, then goes on to the next file. A file
  // whose very first write causes no refusal was not written at all, which ends the search.
  for (int file = 1;; ++file) {
    int write = 1;
    while (refused({file, write})) {
      ++refusals;
      ++write;
    }
    if (write == 1) {
      break;
    }
  }
  // The text and the last codes each go to disk in several writes.
  EXPECT_GE(refusals, 6);
}

}  // namespace
}  // namespace compressor
