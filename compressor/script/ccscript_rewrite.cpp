// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/script/ccscript_rewrite.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "compressor/encoding/checked_encoder.h"
#include "compressor/script/ccscript_characters.h"
#include "gametext/code_notation.h"

namespace compressor {
namespace {

// The codes of one run as the module writes them: a dictionary code stays a
// raw group; a one-byte code stands for one character of the run, which is
// written back as it was, so that "*" stays "*".
void WriteRunCodes(std::string_view codes, std::string_view written, const Dictionary& dictionary,
                   std::string& out) {
  std::size_t character = 0;
  std::size_t at = 0;
  while (at < codes.size()) {
    const std::optional<gametext::NotationCode> code = gametext::ReadCode(codes.substr(at));
    if (!code) {
      return;  // the guard has read every code back, so this is not reached
    }
    if (code->IsDictionaryCode()) {
      out += codes.substr(at, gametext::kDictionaryCodeLength);
      character += dictionary.Table()[gametext::IndexOfCode({code->first, code->second})].size();
    } else if (character < written.size()) {
      out += written[character++];
    }
    at += code->length;
  }
}

}  // namespace

std::variant<CompressedCcsModule, CcsGuardRefusal> CompressCcsModule(
    const CcsModule& module, const Dictionary& dictionary, EncoderKind kind,
    const EncoderFactory& makeEncoder) {
  const std::unique_ptr<Encoder> encoder = makeEncoder(kind, dictionary.Index());
  // The runs go through one guard, cut between them, so that a module costs
  // one guard and not one per run; the codes are written only once the
  // guard has accepted them all.
  std::string codes;
  CheckedEncoder checked(dictionary, *encoder,
                         [&codes](std::string_view piece) { codes += piece; });
  struct RunPlace {
    const CcsTextRun* run;
    std::size_t codesEnd;
    std::size_t textEnd;  // characters of all runs up to this one's end
  };
  std::vector<RunPlace> places;
  std::size_t characters = 0;
  for (const CcsPart& part : module.parts) {
    if (const auto* run = std::get_if<CcsTextRun>(&part)) {
      checked.FeedAndCut(run->text);
      characters += run->text.size();
      places.push_back({run, codes.size(), characters});
    }
  }
  const CheckedOutcome outcome = checked.Finish();
  const auto* size = std::get_if<EncodedSize>(&outcome);
  if (size == nullptr) {
    // Only the guard can refuse: a run holds nothing but characters with codes.
    const auto* mismatch = std::get_if<RoundTripMismatch>(&outcome);
    const std::size_t position = mismatch != nullptr ? mismatch->position : 1;
    std::size_t line = places.empty() ? 1 : places.back().run->line;
    for (const RunPlace& place : places) {
      if (position <= place.textEnd) {
        line = place.run->line;
        break;
      }
    }
    return CcsGuardRefusal{line};
  }

  CompressedCcsModule compressed{{}, size->byteCount};
  std::size_t run = 0;
  std::size_t codesFrom = 0;
  for (const CcsPart& part : module.parts) {
    if (std::holds_alternative<CcsTextRun>(part)) {
      const RunPlace& place = places[run++];
      WriteRunCodes(std::string_view(codes).substr(codesFrom, place.codesEnd - codesFrom),
                    place.run->written, dictionary, compressed.bytes);
      codesFrom = place.codesEnd;
    } else {
      std::visit([&compressed](const auto& kept) { compressed.bytes += kept.written; }, part);
    }
  }
  return compressed;
}

std::variant<std::string, CcsCodeRefusal> DecompressCcsModule(const CcsModule& module,
                                                              const Dictionary& dictionary) {
  // One reader for the module: making one costs as much as reading many codes.
  const CodeReader reader(dictionary);
  std::string bytes;
  std::string text;
  for (const CcsPart& part : module.parts) {
    const auto* group = std::get_if<CcsCodeGroup>(&part);
    if (group == nullptr) {
      std::visit([&bytes](const auto& kept) { bytes += kept.written; }, part);
      continue;
    }
    text.clear();
    if (const std::optional<DecompressionRefusal> refusal =
            reader.ReadInto(gametext::DictionaryCodeText(group->entry), text)) {
      return CcsCodeRefusal{group->line, *refusal};
    }
    for (const char character : text) {
      // A table file may give an entry a character that the game has no byte
      // for; such an entry has no bytes to write back.
      const std::optional<gametext::GameByte> byte =
          gametext::CompressorCode(static_cast<unsigned char>(character));
      if (!byte) {
        return CcsCodeRefusal{
            group->line,
            {DecompressionFault::kUnreadableEntry, 1, gametext::DictionaryCodeText(group->entry)}};
      }
      if (const std::optional<char> written = CcsCharacterOfByte(*byte)) {
        bytes += *written;
      } else {
        bytes += gametext::ByteCodeText(*byte);
      }
    }
  }
  return bytes;
}

}  // namespace compressor
