// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/encoding/checked_encoder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "compressor/encoding/compress_shortest.h"
#include "compressor/encoding/compress_text.h"
#include "compressor/encoding/greedy_encoder.h"
#include "compressor/encoding/make_encoder.h"
#include "compressor/tests/support/lying_encoder.h"
#include "compressor/tests/support/repeated_text.h"

namespace compressor {
namespace {

using testsupport::Repeated;

// Settles each piece without its "H", in its codes and its text alike: the
// codes give back the text it settled, and only holding that text against the
// text that came in shows the fault.
class ForgetfulEncoder final : public Encoder {
 public:
  explicit ForgetfulEncoder(const PhraseIndex& dictionary) : dictionary_(dictionary) {}
  void Reset() override { byteCount_ = 0; }
  void Feed(std::string_view piece, Settled& out) override {
    std::string kept(piece);
    std::erase(kept, 'H');
    // std::get throws if CompressText refuses the text, so the pieces given to this encoder may
    // hold only characters with codes once the "H" is gone.
    const Compression codes = std::get<Compression>(CompressText(kept, dictionary_));
    out.codes += codes.codeText;
    out.text += kept;
    byteCount_ += codes.byteCount;
  }
  // Feed encodes each piece whole and holds nothing back, so no codes are left to write at the
  // end.
  void Finish(Settled&) override {}
  std::size_t ByteCount() const override { return byteCount_; }

 private:
  const PhraseIndex& dictionary_;
  std::size_t byteCount_ = 0;
};

// Runs each encoder, honest or faulty, through CheckedEncoder and compares the outcome, then sends
// a second text through the same objects to show that neither a refusal nor a mismatch leaves
// anything behind.
TEST(CheckedEncoder, GivesTheCodesTheRefusedCharacterOrTheMismatch) {
  gametext::CompressionTable table;
  // The single phrase used here, with the code [15 01]. The greedy case cuts it across two pieces,
  // so it is found only if the encoder waits for the rest.
  table[1] = " in the ";
  const Dictionary loaded(table);
  const auto honest = [](const PhraseIndex& index) -> std::unique_ptr<Encoder> {
    return std::make_unique<GreedyEncoder>(index);
  };
  const auto shortest = [](const PhraseIndex& index) -> std::unique_ptr<Encoder> {
    return std::make_unique<ShortestEncoder>(index);
  };
  const auto lying = [](const PhraseIndex& index) -> std::unique_ptr<Encoder> {
    return std::make_unique<testsupport::LyingEncoder>(index);
  };
  const auto forgetful = [](const PhraseIndex& index) -> std::unique_ptr<Encoder> {
    return std::make_unique<ForgetfulEncoder>(index);
  };
  // In the accepted cases "H", "i" and "x" take one byte each and the phrase two, which makes 5
  // bytes for 11 characters. The refused character follows the nine of "Hi in the", so it is the
  // tenth, though its two bytes come in different pieces. The lying encoder goes wrong at the "x",
  // character 11, and the forgetful one loses the "H", character 1.
  const struct {
    const char* name;
    std::function<std::unique_ptr<Encoder>(const PhraseIndex&)> makeEncoder;
    std::vector<std::string> pieces;
    CheckedOutcome outcome;
    std::string codes;  // what reached the sink, for an accepted text
  } cases[] = {
      {"greedy", honest, {"Hi", " in", " the x"}, EncodedSize{5, 11}, "[78][99][15 01][A8]"},
      {"shortest", shortest, {"Hi in the x"}, EncodedSize{5, 11}, "[78][99][15 01][A8]"},
      {"empty", honest, {}, EncodedSize{0, 0}, ""},
      {"a character without a code, cut in two",
       honest,
       {"Hi in", " the\xC3", "\xA9x"},
       gametext::UnencodableCharacter{U'\u00E9', 10},
       ""},
      {"a code that stands for other text", lying, {"Hi", " in the x"}, RoundTripMismatch{11}, ""},
      {"settled text that is not the text",
       forgetful,
       {"Hi", " in the x"},
       RoundTripMismatch{1},
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<Encoder> encoder = c.makeEncoder(loaded.Index());
    std::string codes;
    CheckedEncoder checked(loaded, *encoder, [&codes](std::string_view piece) { codes += piece; });
    for (const std::string& piece : c.pieces) {
      checked.Feed(piece);
    }
    EXPECT_EQ(checked.Finish(), c.outcome);
    // The codes are compared for accepted texts alone; for the others the expected outcome says
    // all that is checked.
    if (std::holds_alternative<EncodedSize>(c.outcome)) {
      EXPECT_EQ(codes, c.codes);
    }

    // Every text starts afresh.
    codes.clear();
    // This text has neither an "H" nor an "x", so the faulty encoders get it right too: eight
    // characters in one two-byte code.
    checked.Feed(" in the ");
    EXPECT_EQ(checked.Finish(), CheckedOutcome(EncodedSize{2, 8}));
    EXPECT_EQ(codes, "[15 01]");
  }
}

TEST(CheckedEncoder, CompressesAWholeTextForTheWindow) {
  const Dictionary& builtIn = Dictionary::BuiltIn();
  GreedyEncoder greedy(builtIn.Index());
  // The expected value comes from CompressText with the same index, so the test does not depend on
  // which phrases the built-in dictionary holds.
  EXPECT_EQ(CompressChecked("er in the ", builtIn, greedy),
            CheckedCompression(std::get<Compression>(CompressText("er in the ", builtIn.Index()))));
  EXPECT_EQ(CompressChecked("a~", builtIn, greedy),
            CheckedCompression(gametext::UnencodableCharacter{U'~', 2}));
  testsupport::LyingEncoder lying(builtIn.Index());
  EXPECT_EQ(CompressChecked("Hi", builtIn, lying),
            CheckedCompression(std::get<Compression>(CompressText("Hi", builtIn.Index()))))
      << "a text without an x is encoded honestly";
}

// A long periodic run keeps the shortest encoder from settling anything
// until the text ends; the guard must then hold no more of it than the
// encoder does, which keeps it on disk.
TEST(CheckedEncoder, TheGuardHoldsOnlyWhatTheEncoderHasSettled) {
  const Dictionary& builtIn = Dictionary::BuiltIn();
  // The limit of 4096 characters is far below the 65536 of one piece, so the unsettled run has to
  // go to the temporary files early on.
  ShortestEncoder encoder(builtIn.Index(), 1 << 12);
  std::size_t delivered = 0;
  CheckedEncoder checked(builtIn, encoder,
                         [&delivered](std::string_view codes) { delivered += codes.size(); });
  // The length is a multiple of the four characters of " you", so the pieces join into one
  // unbroken run.
  const std::string piece = Repeated(" you", 1 << 16);
  constexpr std::size_t kPieces = 32;
  std::size_t mostHeld = 0;
  for (std::size_t n = 0; n < kPieces; ++n) {
    checked.Feed(piece);
    // Measured after each Feed, while the run is still open; a guard that kept all the text
    // waiting for codes would grow by a piece each time.
    mostHeld = std::max(mostHeld, checked.GuardHeldBytes());
  }
  const CheckedOutcome outcome = checked.Finish();
  // An ASSERT, because std::get below would throw on any other outcome.
  ASSERT_TRUE(std::holds_alternative<EncodedSize>(outcome));
  const std::string whole = Repeated(" you", kPieces * piece.size());
  // Encoding the same 2097152 characters in one call must give the same size, so neither the
  // cutting nor the spilling may cost a byte.
  EXPECT_EQ(std::get<EncodedSize>(outcome).byteCount,
            std::get<Compression>(CompressShortest(whole, builtIn.Index())).byteCount);
  EXPECT_GT(delivered, 0u);
  // The bound is one piece, while 32 were fed.
  EXPECT_LT(mostHeld, piece.size());
}

}  // namespace
}  // namespace compressor
