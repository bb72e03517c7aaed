// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/script/ccscript_rewrite.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "compressor/encoding/checked_encoder.h"
#include "compressor/script/ccscript_characters.h"
#include "compressor/script/run_pieces.h"
#include "gametext/code_notation.h"

namespace compressor {
namespace {

// A one-byte code among the held codes: a section byte is never 0.
constexpr char kOneCharacter = '\0';

// The codes the encoder chose for a module's runs, held until the guard
// accepts them all, in fewer bytes than the entries take: a dictionary code as
// its two bytes, any other code as kOneCharacter, since the run's own
// character is what the module gets back for it.
class HeldCodes {
 public:
  // Takes the entries of every code, in order (EntriesKept::kEveryCode).
  void Take(std::span<const std::uint16_t> entries) {
    for (const std::uint16_t entry : entries) {
      if (entry == kCharacterCode) {
        held_ += kOneCharacter;
        continue;
      }
      const gametext::DictionaryCode code = gametext::CodeOfIndex(entry);
      held_ += static_cast<char>(code.section);
      held_ += static_cast<char>(code.entry);
      ++dictionaryCodes_;
    }
  }

  // What the runs take when they are written: each dictionary code as a raw
  // group, each other code as one character.
  std::size_t WrittenSize() const {
    return held_.size() - 2 * dictionaryCodes_ + dictionaryCodes_ * gametext::kDictionaryCodeLength;
  }

  // Writes the codes of one run from `at` on as the module writes them: a
  // dictionary code as a raw group, any other code as the run's character
  // that it stands for, so that "*" stays "*". Gives where the next run's
  // codes start: the run's codes end where its characters do, since no code
  // spans a run's end.
  std::size_t WriteRun(std::size_t at, std::string_view written, const Dictionary& dictionary,
                       std::string& out) const {
    std::size_t character = 0;
    while (character < written.size() && at < held_.size()) {
      if (held_[at] == kOneCharacter) {
        out += written[character++];
        ++at;
        continue;
      }
      const std::array<gametext::GameByte, 2> code{static_cast<gametext::GameByte>(held_[at]),
                                                   static_cast<gametext::GameByte>(held_[at + 1])};
      // CCScript's raw group: two pairs of hexadecimal digits between square
      // brackets, which the language compiles to those two bytes. The
      // compressor's notation of a code is written the same way, so
      // CodeGroupText writes the group; it is CCScript's syntax that this line
      // must write, which the compiled-bytes test holds it to.
      out += gametext::CodeGroupText(code);
      character += dictionary.Table()[gametext::IndexOfCode({code[0], code[1]})].size();
      at += 2;
    }
    return at;
  }

 private:
  std::string held_;
  std::size_t dictionaryCodes_ = 0;
};

// The line of the run that holds character `position` of all runs (from 1).
std::size_t LineOfCharacter(const CcsModule& module, std::size_t position) {
  std::size_t line = 0;
  std::size_t characters = 0;
  ForEachCcsPart(module, [&](const CcsPart& part) {
    const auto* run = std::get_if<CcsTextRun>(&part);
    if (run == nullptr || (line != 0 && characters >= position)) {
      return;
    }
    characters += run->text.size();
    line = run->line;
  });
  return line == 0 ? 1 : line;
}

}  // namespace

std::variant<CompressedCcsModule, CcsGuardRefusal> CompressCcsModule(
    const CcsModule& module, const Dictionary& dictionary, EncoderKind kind,
    const EncoderFactory& makeEncoder) {
  const std::unique_ptr<Encoder> encoder = makeEncoder(kind, dictionary.Index());
  // The runs go through one guard, cut between them, so that a module costs
  // one guard and not one per run; the codes are written only once the
  // guard has accepted them all.
  HeldCodes codes;
  // The codes' notation is not needed: the entries say all a module writes.
  CheckedEncoder checked(
      dictionary, *encoder, [](std::string_view) {},
      [&codes](std::span<const std::uint16_t> entries) { codes.Take(entries); },
      EntriesKept::kEveryCode);
  ForEachCcsPart(module, [&checked](const CcsPart& part) {
    if (const auto* run = std::get_if<CcsTextRun>(&part)) {
      ForEachRunPiece(run->text, [&checked](std::string_view piece) { checked.Feed(piece); });
      checked.Cut();
    }
  });
  const CheckedOutcome outcome = checked.Finish();
  const auto* size = std::get_if<EncodedSize>(&outcome);
  if (size == nullptr) {
    // Only the guard can refuse: a run holds nothing but characters with codes.
    const auto* mismatch = std::get_if<RoundTripMismatch>(&outcome);
    return CcsGuardRefusal{LineOfCharacter(module, mismatch != nullptr ? mismatch->position : 1)};
  }

  CompressedCcsModule compressed{{}, size->byteCount};
  compressed.bytes.reserve(module.bytes.size() - module.counts.textBytes + codes.WrittenSize());
  std::size_t codesFrom = 0;
  ForEachCcsPart(module, [&](const CcsPart& part) {
    if (const auto* run = std::get_if<CcsTextRun>(&part)) {
      codesFrom = codes.WriteRun(codesFrom, run->written, dictionary, compressed.bytes);
    } else {
      std::visit([&compressed](const auto& kept) { compressed.bytes += kept.written; }, part);
    }
  });
  return compressed;
}

std::variant<std::string, CcsCodeRefusal> DecompressCcsModule(const CcsModule& module,
                                                              const Dictionary& dictionary) {
  // One reader for the module: making one costs as much as reading many codes.
  const CodeReader reader(dictionary);
  std::string bytes;
  std::string text;
  std::optional<CcsCodeRefusal> refused;
  ForEachCcsPart(module, [&](const CcsPart& part) {
    const auto* group = std::get_if<CcsCodeGroup>(&part);
    if (refused) {
      return;
    }
    if (group == nullptr) {
      std::visit([&bytes](const auto& kept) { bytes += kept.written; }, part);
      return;
    }
    text.clear();
    if (const std::optional<DecompressionRefusal> refusal =
            reader.ReadInto(gametext::DictionaryCodeText(group->entry), text)) {
      refused = CcsCodeRefusal{group->line, *refusal};
      return;
    }
    for (const char character : text) {
      // A table file may give an entry a character that the game has no byte
      // for; such an entry has no bytes to write back.
      const std::optional<gametext::GameByte> byte =
          gametext::CompressorCode(static_cast<unsigned char>(character));
      if (!byte) {
        refused = CcsCodeRefusal{
            group->line,
            {DecompressionFault::kUnreadableEntry, 1, gametext::DictionaryCodeText(group->entry)}};
        return;
      }
      if (const std::optional<char> written = CcsCharacterOfByte(*byte)) {
        bytes += *written;
      } else {
        bytes += gametext::ByteCodeText(*byte);
      }
    }
  });
  if (refused) {
    return *refused;
  }
  return bytes;
}

}  // namespace compressor
