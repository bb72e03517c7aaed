// SPDX-License-Identifier: GPL-3.0-or-later
// A script line with control-code groups, as compress --codes, decompress
// --codes and usage read it: whatever line is accepted reads back through
// the groups as the script (text exactly, a group that is a character or a
// dictionary code as its text, any other as written, upper-cased), its sizes
// agree with its codes, the entries usage counts are those its codes name,
// and the fit's reading accepts it alike. A refused line names a fault that
// is there. Cutting the line in two pieces anywhere changes nothing.
//
// Input: one byte choosing the encoder (bit 0: fewest bytes), one byte
// choosing where the line is cut, then the line.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "compressor/decoding/decompress_codes.h"
#include "compressor/decoding/decompress_groups.h"
#include "compressor/dictionary/dictionary.h"
#include "compressor/encoding/make_encoder.h"
#include "compressor/script/entry_use_counter.h"
#include "compressor/script/script_line_encoder.h"
#include "compressor/script/script_line_reader.h"
#include "compressor/script/script_line_runs.h"
#include "gametext/code_notation.h"
#include "gametext/fuzz/fuzz_promise.h"
#include "gametext/game_charset.h"
#include "gametext/utf8.h"

using fuzzing::Require;

namespace {

std::string UpperCased(std::string_view written) {
  std::string text(written);
  for (char& character : text) {
    if (character >= 'a' && character <= 'f') {
      character = static_cast<char>(character - 'a' + 'A');
    }
  }
  return text;
}

struct Encoded {
  std::string codes;
  compressor::LineOutcome outcome;
  compressor::EntryUseCounter counter;
};

void Encode(std::string_view line, std::size_t cut, compressor::EncoderKind kind,
            Encoded& encoded) {
  const compressor::Dictionary& dictionary = compressor::Dictionary::BuiltIn();
  const auto encoder = compressor::MakeEncoder(kind, dictionary.Index());
  compressor::ScriptLineEncoder lines(
      dictionary, *encoder, true,
      {[&](std::string_view codes) { encoded.codes += codes; },
       {},
       {},
       [&](std::span<const std::uint16_t> entries) { encoded.counter.Use(entries); },
       [&](const compressor::CodeGroup& group) {
         if (group.entry) {
           encoded.counter.Use(*group.entry);
         }
       }});
  lines.Feed(line.substr(0, cut));
  lines.Feed(line.substr(cut));
  encoded.outcome = lines.Finish();
  if (std::holds_alternative<compressor::LineSize>(encoded.outcome)) {
    encoded.counter.AcceptLine();
  } else {
    encoded.counter.DropLine();
  }
}

// What the line reads back as, by the rules, from the reader's own events.
struct Expected {
  std::string text;
  std::size_t textCharacters = 0;
  std::size_t groupBytes = 0;
  std::optional<compressor::CodeGroupFault> fault;
};

Expected ExpectedReading(std::string_view line) {
  const compressor::Dictionary& dictionary = compressor::Dictionary::BuiltIn();
  Expected expected;
  std::string front;
  compressor::ScriptLineReader reader(
      true, {[&](std::string_view text) {
               expected.text += text;
               expected.textCharacters += gametext::DecodeUtf8(text).size();
             },
             [&](std::string_view written) { front += written; },
             [&](std::string_view written, const compressor::CodeGroup& group) {
               const std::string whole = UpperCased(front + std::string(written));
               front.clear();
               expected.groupBytes += group.byteCount;
               const auto asCode = compressor::DecompressCodes(whole, dictionary);
               if (const auto* text = std::get_if<std::string>(&asCode)) {
                 expected.text += *text;
               } else {
                 expected.text += whole;
               }
             }});
  reader.Feed(line);
  expected.fault = reader.Finish();
  return expected;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) {
    return 0;
  }
  const auto kind =
      (data[0] & 1) != 0 ? compressor::EncoderKind::kShortest : compressor::EncoderKind::kGreedy;
  const std::string_view line(reinterpret_cast<const char*>(data + 2), size - 2);
  if (line.find('\n') != std::string_view::npos) {
    return 0;  // no line holds its line break
  }
  const std::size_t cut = data[1] % (line.size() + 1);

  Encoded whole{"", compressor::LineSize{0, 0, 0}, {}};
  Encode(line, line.size(), kind, whole);
  Encoded cutInTwo{"", compressor::LineSize{0, 0, 0}, {}};
  Encode(line, cut, kind, cutInTwo);
  Require(cutInTwo.outcome == whole.outcome);
  Require(cutInTwo.counter.Uses() == whole.counter.Uses());
  if (std::holds_alternative<compressor::LineSize>(whole.outcome)) {
    Require(cutInTwo.codes == whole.codes);
  }

  const Expected expected = ExpectedReading(line);
  compressor::ScriptLineRuns runs(true);
  runs.Feed(line.substr(0, cut));
  runs.Feed(line.substr(cut));
  const compressor::LineOutcome runsOutcome = runs.Finish();

  if (const auto* fault = std::get_if<compressor::CodeGroupFault>(&whole.outcome)) {
    Require(expected.fault == *fault);
    Require(runsOutcome == whole.outcome);
    return 0;
  }
  if (const auto* refused = std::get_if<gametext::UnencodableCharacter>(&whole.outcome)) {
    Require(!gametext::CompressorCode(refused->character));
    // Bytes that are no UTF-8 are named as the decoder joins them, which may
    // be across a group; a well-formed line names the character where it
    // stands.
    const std::u32string characters = gametext::DecodeUtf8(line);
    std::string encodedAgain;
    for (const char32_t character : characters) {
      encodedAgain += gametext::EncodeUtf8(character);
    }
    if (encodedAgain == line) {
      Require(refused->position >= 1 && refused->position <= characters.size());
      Require(characters[refused->position - 1] == refused->character);
    }
    // The fit refuses the line too, for this character or for a group.
    Require(runsOutcome == whole.outcome ||
            std::holds_alternative<compressor::CodeGroupFault>(runsOutcome));
    return 0;
  }
  // The built-in dictionary reads back every code the encoders write.
  const auto* lineSize = std::get_if<compressor::LineSize>(&whole.outcome);
  Require(lineSize != nullptr);
  Require(!expected.fault);

  // decompress --codes gives the line back by the rules.
  const compressor::CodeReader reader(compressor::Dictionary::BuiltIn());
  std::string readBack;
  Require(!compressor::ReadPassingGroups(reader, whole.codes, readBack));
  Require(readBack == expected.text);

  // The sizes agree with the codes and the line; each code and group of the
  // output names the entries usage counted.
  std::array<std::uint64_t, gametext::kCompressionTableSize> named{};
  std::size_t codeBytes = 0;
  compressor::ScriptLineReader codes(
      true, {[](std::string_view) { Require(false); }, [](std::string_view) {},
             [&](std::string_view, const compressor::CodeGroup& group) {
               codeBytes += group.byteCount;
               if (group.entry) {
                 ++named[*group.entry];
               }
             }});
  codes.Feed(whole.codes);
  Require(!codes.Finish());
  Require(lineSize->byteCount == codeBytes);
  Require(lineSize->groupByteCount == expected.groupBytes);
  Require(lineSize->characterCount == expected.textCharacters + expected.groupBytes);
  Require(whole.counter.Uses() == named);

  // The fit reads the same text and groups.
  Require(runsOutcome == (compressor::LineOutcome{compressor::LineSize{
                             expected.groupBytes, lineSize->characterCount, expected.groupBytes}}));
  std::size_t runCharacters = 0;
  for (const std::string& run : runs.Runs()) {
    Require(!run.empty());
    runCharacters += run.size();
  }
  Require(runCharacters == expected.textCharacters);
  return 0;
}
