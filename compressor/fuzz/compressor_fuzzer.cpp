// SPDX-License-Identifier: GPL-3.0-or-later
// The one-pass engine against the literal sixteen-lookup engine, on arbitrary
// texts and dictionaries: any difference in the code text or the figures is
// a failure, and so is a refusal that names the wrong character. The shortest
// encoding must refuse alike, take the fewest bytes a plain search finds,
// never more than greedy, and read back to its text.

#include <cstdint>

#include "compressor/decoding/decompress_codes.h"
#include "compressor/dictionary/dictionary.h"
#include "compressor/encoding/compress_shortest.h"
#include "compressor/encoding/compress_text.h"
#include "compressor/encoding/compression_figures.h"
#include "compressor/fuzz/fuzzed_dictionary_input.h"
#include "compressor/tests/support/fewest_bytes.h"
#include "compressor/tests/support/literal_engine.h"
#include "gametext/fuzz/fuzz_promise.h"
#include "gametext/game_charset.h"
#include "gametext/utf8.h"

using fuzzing::Require;

// Encodes the text both ways over one phrase index, then takes one of two paths. A text with a
// character that has no code ends at the check of the refusals. Any other text goes on to the byte
// counts, the reading back and the figures, with the built-in dictionary or the input's own used
// throughout.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzzing::CompressorInput input = fuzzing::ReadCompressorInput(data, size);
  const compressor::Dictionary loaded(input.table);
  const compressor::Dictionary& dictionary =
      input.builtIn ? compressor::Dictionary::BuiltIn() : loaded;
  const compressor::PhraseIndex& index = dictionary.Index();
  const compressor::CompressionOutcome outcome = compressor::CompressText(input.text, index);
  const compressor::CompressionOutcome shortestOutcome =
      compressor::CompressShortest(input.text, index);

  const std::u32string characters = gametext::DecodeUtf8(input.text);
  // The first character without a code decides, and its position counts characters from 1, not
  // bytes: if the third is refused, at is 2 and the position must be 3, however many bytes the
  // first two take.
  for (std::size_t at = 0; at < characters.size(); ++at) {
    if (!gametext::CompressorCode(characters[at])) {
      const auto* refused = std::get_if<gametext::UnencodableCharacter>(&outcome);
      Require(refused != nullptr && refused->character == characters[at] &&
              refused->position == at + 1);
      Require(shortestOutcome == outcome);
      return 0;
    }
  }

  // Every character has a code from here on, so a refusal is itself a failure.
  const auto* fast = std::get_if<compressor::Compression>(&outcome);
  Require(fast != nullptr);
  // The literal engine gets its own comparison and not the index, so a mistake in the index shows
  // up as a difference.
  const compressor::Compression literal =
      input.builtIn ? testsupport::LiteralCompressText(input.text, testsupport::LiteralCompare2())
                    : testsupport::LiteralCompressText(
                          input.text, testsupport::LiteralCompareTable(input.table));
  Require(fast->codeText == literal.codeText);
  Require(fast->byteCount == literal.byteCount);

  // Built on the first call and kept for later inputs, since these pieces don't depend on the
  // input.
  static const std::vector<std::string> builtInPieces = testsupport::BuiltInPieces();
  const auto* shortest = std::get_if<compressor::Compression>(&shortestOutcome);
  Require(shortest != nullptr && shortest->byteCount <= fast->byteCount);
  Require(
      shortest->byteCount ==
      testsupport::PlainFewestBytes(
          input.text, input.builtIn ? builtInPieces : testsupport::DictionaryPieces(input.table)));
  for (const compressor::Compression* emitted : {fast, shortest}) {
    const auto readBack = compressor::DecompressCodes(emitted->codeText, dictionary);
    Require(std::holds_alternative<std::string>(readBack) &&
            std::get<std::string>(readBack) == input.text);
  }
  if (!input.text.empty()) {
    const auto fastFigures =
        compressor::ComputeFigures(fast->byteCount, fast->characterCount, input.text.size());
    // The size in bytes stands in for the character count here, which takes each character that
    // has a code to be one byte of UTF-8.
    const auto literalFigures =
        compressor::ComputeFigures(literal.byteCount, input.text.size(), input.text.size());
    Require(fastFigures.ratio == literalFigures.ratio && fastFigures.saved == literalFigures.saved);
  }
  return 0;
}
