// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptjobs/ccs_dictionary_in_use.h"

#include <utility>
#include <variant>

#include "compressor/decoding/decompress_codes.h"
#include "compressor/script/ccscript_rewrite.h"
#include "scriptjobs/script_place.h"
#include "systemtext/utf8_path.h"

namespace scriptjobs {
namespace {

using Kind = compressor::CcsDictionaryName::Kind;

std::string PlacePrefix(const CcsModuleFile& file, std::size_t line) {
  return ScriptPlace{systemtext::Utf8FromPath(file.path), line}.Prefix();
}

}  // namespace

compressor::CcsDictionaryName NameOf(const compressor::RomDictionary& dictionary) {
  // Without image bytes there is no fingerprint to give, so dictionaries of that kind all get the
  // same kTableFile name.
  if (dictionary.image) {
    return compressor::CcsDictionaryName::Of(dictionary.image->fingerprint);
  }
  return {Kind::kTableFile, {}};
}

std::string OtherDictionaryWords(const compressor::CcsDictionaryName& named,
                                 const compressor::CcsDictionaryName& inUse) {
  return "The module was compressed with " + compressor::CcsDictionaryNameWords(named) +
         ", but the dictionary in use is " + compressor::CcsDictionaryNameWords(inUse) +
         "; read through it, its codes would stand for other entries' text. Use the "
         "dictionary it names. Nothing is written.";
}

std::optional<std::string> ReadThroughDictionaryLine(const CcsModuleFile& file,
                                                     compressor::CcsModule& module,
                                                     const CcsDictionaryInUse* inUse) {
  const auto read = compressor::ReadCcsDictionaryLine(module.bytes);
  if (std::holds_alternative<compressor::BrokenCcsDictionaryLine>(read)) {
    return PlacePrefix(file, 1) + compressor::BrokenCcsDictionaryLineMessage();
  }
  const auto* found = std::get_if<compressor::FoundCcsDictionaryLine>(&read);
  // A null `found` means the module has no dictionary line, a null `inUse` that there is nothing
  // to compare with or decode through. Either way the module stays as it was parsed.
  if (found == nullptr || inUse == nullptr) {
    return std::nullopt;
  }
  const compressor::CcsDictionaryName& named = found->line.dictionary;
  if (named != inUse->name) {
    return PlacePrefix(file, 1) + OtherDictionaryWords(named, inUse->name);
  }
  // The names are equal here, but two different table files would match as well, so the match says
  // nothing about the entries and the codes must stay undecoded.
  if (named.kind == Kind::kTableFile) {
    return std::nullopt;
  }
  auto text = compressor::DecompressCcsModule(module, *inUse->dictionary);
  if (const auto* code = std::get_if<compressor::CcsCodeRefusal>(&text)) {
    return PlacePrefix(file, code->line) +
           compressor::DecompressionMessage(code->refusal, inUse->tableName);
  }
  // The text is parsed anew so that the module handed back, its counts included, describes the
  // written-out text and not the codes it replaced. A fault found here carries its line in that
  // new text.
  auto reread = compressor::ParseCcsModule(std::get<std::string>(std::move(text)));
  if (const auto* fault = std::get_if<compressor::CcsFault>(&reread)) {
    return PlacePrefix(file, fault->line) + compressor::CcsFaultMessage(*fault);
  }
  // This is the one assignment to `module`, made after every check, so a refusal does not leave it
  // half replaced.
  module = std::get<compressor::CcsModule>(std::move(reread));
  return std::nullopt;
}

}  // namespace scriptjobs
