// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes read as a CCScript module, against the built-in dictionary or an
// arbitrary one. The reader accepts exactly what a plain compiler of the
// strings accepts; an accepted module's parts give it back byte for byte,
// its runs hold text and nothing else, and its counts are its runs'. Its
// compressed form is accepted, compiles to the same bytes with each code
// read as its entry, counts the same strings and code bytes but for the new
// codes, and decompresses to what the module itself decompresses to: to the
// module, when it held no codes of its own.
//
// Its first line, the one naming its dictionary, is read as the rules say
// whatever it holds: put in front and taken away again, it gives the module
// back; a broken one refuses the module at line 1; one naming another
// dictionary than the one in use refuses it at line 1; one naming the
// dictionary in use gives the module as it decompresses. The built-in
// dictionary is named as such, the fuzzer's own by a fixed fingerprint.
//
// Input: see fuzzed_ccscript_input.h.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "compressor/dictionary/dictionary.h"
#include "compressor/fuzz/fuzzed_ccscript_input.h"
#include "compressor/script/ccscript_characters.h"
#include "compressor/script/ccscript_dictionary_line.h"
#include "compressor/script/ccscript_module.h"
#include "compressor/script/ccscript_rewrite.h"
#include "compressor/tests/support/ccscript_string_compiler.h"
#include "gametext/fuzz/fuzz_promise.h"
#include "scriptjobs/ccs_dictionary_in_use.h"
#include "scriptjobs/dictionary_module.h"
#include "scriptjobs/dictionary_module_read.h"

using fuzzing::Require;

namespace {

std::size_t CodeGroupCount(const compressor::CcsModule& module) {
  std::size_t codes = 0;
  compressor::ForEachCcsPart(module, [&codes](const compressor::CcsPart& part) {
    codes += std::holds_alternative<compressor::CcsCodeGroup>(part) ? 1 : 0;
  });
  return codes;
}

void CheckParts(const compressor::CcsModule& module, std::string_view bytes) {
  Require(compressor::CcsModuleBytes(module) == bytes, "the parts are the module");
  Require(module.bytes == bytes, "the module holds its bytes");
  std::size_t textBytes = 0;
  for (const compressor::CcsPart& part : compressor::CcsModuleParts(module)) {
    if (const auto* run = std::get_if<compressor::CcsTextRun>(&part)) {
      Require(!run->written.empty() && run->written.size() == run->text.size());
      for (std::size_t at = 0; at < run->written.size(); ++at) {
        Require(compressor::CcsTextCharacter(static_cast<unsigned char>(run->written[at])) ==
                    run->text[at],
                "a run holds text and nothing else");
      }
      textBytes += run->text.size();
    }
  }
  Require(module.counts.textBytes == textBytes);
  Require(module.counts.modules == 1);
}

constexpr gametext::DictionaryFingerprint kOwnFingerprint{0x0123456789ABCDEFULL};

void CheckDictionaryLine(std::string_view bytes, const compressor::CcsModule& module,
                         const compressor::Dictionary& dictionary, bool builtIn, bool shortest) {
  using compressor::CcsDictionaryName;
  const auto read = compressor::ReadCcsDictionaryLine(bytes);
  const compressor::CcsDictionaryLine line{
      shortest ? compressor::EncoderKind::kShortest : compressor::EncoderKind::kGreedy,
      builtIn ? CcsDictionaryName{CcsDictionaryName::Kind::kBuiltIn, {}}
              : CcsDictionaryName::Of(kOwnFingerprint)};
  const std::string with = compressor::WithCcsDictionaryLine(bytes, line);
  const auto withRead = compressor::ReadCcsDictionaryLine(with);
  Require(std::holds_alternative<compressor::FoundCcsDictionaryLine>(withRead) &&
              std::get<compressor::FoundCcsDictionaryLine>(withRead).line == line,
          "the line put in front reads back");
  Require(compressor::WithoutCcsDictionaryLine(with) ==
              (std::holds_alternative<compressor::FoundCcsDictionaryLine>(read)
                   ? compressor::WithoutCcsDictionaryLine(bytes)
                   : std::string(bytes)),
          "the line taken away gives the module back");
  Require(std::holds_alternative<compressor::CcsModule>(compressor::ParseCcsModule(with)),
          "a module with the line is still a module");

  const scriptjobs::CcsModuleFile file{"x.ccs", "x.ccs"};
  const scriptjobs::CcsDictionaryInUse inUse{&dictionary, line.dictionary, {}};
  compressor::CcsModule throughLine = module;
  const auto refusal = scriptjobs::ReadThroughDictionaryLine(file, throughLine, &inUse);
  if (std::holds_alternative<compressor::BrokenCcsDictionaryLine>(read)) {
    Require(refusal.has_value() && refusal->starts_with("x.ccs:1: "), "a broken line refuses");
    return;
  }
  const auto* found = std::get_if<compressor::FoundCcsDictionaryLine>(&read);
  if (found == nullptr) {
    Require(!refusal && throughLine.bytes == module.bytes, "no line, nothing changes");
    return;
  }
  if (found->line.dictionary != line.dictionary) {
    Require(refusal.has_value() &&
                *refusal == "x.ccs:1: " + scriptjobs::OtherDictionaryWords(found->line.dictionary,
                                                                           line.dictionary),
            "another dictionary refuses");
    return;
  }
  const auto decompressed = compressor::DecompressCcsModule(module, dictionary);
  Require(refusal.has_value() == std::holds_alternative<compressor::CcsCodeRefusal>(decompressed),
          "the dictionary in use reads the module as it decompresses");
  if (!refusal) {
    Require(throughLine.bytes == std::get<std::string>(decompressed));
  }
}

// A module read as a dictionary module installs only bytes whose
// fingerprint it names, and writing those bytes again gives a module that
// reads back as the same dictionary.
void CheckDictionaryModule(std::string_view bytes) {
  const auto read = scriptjobs::ReadDictionaryModule(bytes);
  const auto* installed = std::get_if<scriptjobs::InstalledDictionary>(&read);
  if (installed == nullptr) {
    return;
  }
  const compressor::FingerprintedBytes& dictionary = installed->dictionary;
  Require(gametext::FingerprintOf(dictionary.bytes) == dictionary.fingerprint,
          "a dictionary module installs the bytes it names");
  const std::string again = scriptjobs::DictionaryModuleText(
      dictionary.bytes, {"tarvex-cli", "base.smc", dictionary.fingerprint, std::nullopt});
  const auto reread = scriptjobs::ReadDictionaryModule(again);
  const auto* same = std::get_if<scriptjobs::InstalledDictionary>(&reread);
  Require(same != nullptr && same->dictionary.fingerprint == dictionary.fingerprint &&
              std::ranges::equal(same->dictionary.bytes.Run(), dictionary.bytes.Run()),
          "a dictionary module written again reads back as the same dictionary");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzzing::CcsModuleInput input = fuzzing::ReadCcsModuleInput(data, size);
  CheckDictionaryModule(input.module);
  const auto read = compressor::ParseCcsModule(std::string(input.module));
  const std::optional<std::vector<testsupport::CompiledString>> plain =
      testsupport::CompileCcsStrings(input.module);
  const auto* module = std::get_if<compressor::CcsModule>(&read);
  Require((module != nullptr) == plain.has_value(), "the reader refuses what the compiler does");
  if (module == nullptr) {
    return 0;
  }
  CheckParts(*module, input.module);

  const compressor::Dictionary ownDictionary(input.table);
  const compressor::Dictionary& dictionary =
      input.builtIn ? compressor::Dictionary::BuiltIn() : ownDictionary;
  CheckDictionaryLine(input.module, *module, dictionary, input.builtIn, input.shortest);
  const auto compressed = compressor::CompressCcsModule(
      *module, dictionary,
      input.shortest ? compressor::EncoderKind::kShortest : compressor::EncoderKind::kGreedy);
  const auto* rewritten = std::get_if<compressor::CompressedCcsModule>(&compressed);
  Require(rewritten != nullptr, "the guard accepts the encoders");

  const gametext::CompressionTable& table = dictionary.Table();
  Require(testsupport::CompileCcsStrings(rewritten->bytes, &table) ==
              testsupport::CompileCcsStrings(input.module, &table),
          "the compiled bytes do not change but for the codes");

  const auto strings = testsupport::WrittenCcsStrings(input.module);
  const auto rewrittenStrings = testsupport::WrittenCcsStrings(rewritten->bytes);
  Require(rewrittenStrings.has_value() && rewrittenStrings->size() == strings->size(),
          "the rewriting makes and splits no string");

  const auto reread = compressor::ParseCcsModule(rewritten->bytes);
  const auto* again = std::get_if<compressor::CcsModule>(&reread);
  Require(again != nullptr, "the compressed module is read");
  CheckParts(*again, rewritten->bytes);
  const std::size_t newCodes = CodeGroupCount(*again) - CodeGroupCount(*module);
  const compressor::CcsCounts& before = module->counts;
  const compressor::CcsCounts& after = again->counts;
  Require(after.textStrings == before.textStrings && after.pauseBytes == before.pauseBytes &&
              after.escapeBytes == before.escapeBytes &&
              after.otherCharacterBytes == before.otherCharacterBytes &&
              after.menuTextBytes == before.menuTextBytes &&
              after.nonTextStringBytes == before.nonTextStringBytes,
          "only text changes");
  Require(after.rawGroupBytes == before.rawGroupBytes + 2 * newCodes);
  Require(rewritten->textByteCount == after.textBytes + 2 * newCodes);

  const auto original = compressor::DecompressCcsModule(*module, dictionary);
  Require(compressor::DecompressCcsModule(*again, dictionary) == original,
          "decompress of compress is decompress");
  if (CodeGroupCount(*module) == 0) {
    Require(original ==
                (std::variant<std::string, compressor::CcsCodeRefusal>{std::string(input.module)}),
            "decompress of compress is the module");
  }
  return 0;
}
