// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptjobs/module_dictionaries.h"

#include <algorithm>
#include <string>
#include <utility>

#include "scriptjobs/dictionary_module_read.h"

namespace scriptjobs {
namespace {

// Sorts modules by the dictionary they name, reading one file's text at a time. Each text is tried
// as a dictionary module and for a dictionary line, and NamingOf finds or adds the group for the
// name, so modules that install a dictionary and modules written with it meet in one group. Faults
// are collected across the files, and any fault replaces the whole result.
ModulesNamingDictionary& NamingOf(ModuleDictionaries& read,
                                  const compressor::CcsDictionaryName& name) {
  for (ModulesNamingDictionary& naming : read.named) {
    if (naming.name == name) {
      return naming;
    }
  }
  return read.named.emplace_back(ModulesNamingDictionary{name, {}, std::nullopt});
}

}  // namespace

std::variant<ModuleDictionaries, TextFileUnreadable, CcsModulesRefused> ReadModuleDictionaries(
    const std::vector<CcsModuleFile>& files, const gametext::ByteFileOpener& open) {
  ModuleDictionaries read;
  CcsModulesRefused refused;
  for (const CcsModuleFile& file : files) {
    auto text = ReadScriptText(file.path, open);
    if (auto* unreadable = std::get_if<TextFileUnreadable>(&text)) {
      // An unreadable file ends the reading at once, and refusals collected so far are dropped
      // with it.
      return std::move(*unreadable);
    }
    const std::string& bytes = std::get<ScriptText>(text).bytes;
    ++read.modules;
    const auto line = compressor::ReadCcsDictionaryLine(bytes);
    if (std::holds_alternative<compressor::BrokenCcsDictionaryLine>(line)) {
      refused.messages.push_back(CcsPlacePrefix(file, 1) +
                                 compressor::BrokenCcsDictionaryLineMessage());
      // Goes on to the next file, so that one run names the faults of every module.
      continue;
    }
    auto installed = ReadDictionaryModule(bytes);
    if (const auto* broken = std::get_if<BrokenDictionaryModule>(&installed)) {
      refused.messages.push_back(CcsPlacePrefix(file, broken->line) +
                                 BrokenDictionaryModuleWords());
      continue;
    }
    if (auto* dictionary = std::get_if<InstalledDictionary>(&installed)) {
      ModulesNamingDictionary& naming =
          NamingOf(read, compressor::CcsDictionaryName::Of(dictionary->dictionary.fingerprint));
      naming.modules.push_back(file);
      // Copied here because the next statement moves the dictionary away; the two cannot change
      // places.
      naming.installed = dictionary->dictionary;
      read.dictionaryModules.emplace_back(file, std::move(dictionary->dictionary));
      continue;
    }
    // Reached only when the module installs nothing, so a module that does is grouped by its own
    // fingerprint, whatever its dictionary line names.
    if (const auto* found = std::get_if<compressor::FoundCcsDictionaryLine>(&line)) {
      NamingOf(read, found->line.dictionary).modules.push_back(file);
      continue;
    }
    ++read.namingNone;
  }
  if (!refused.messages.empty()) {
    return refused;
  }
  return read;
}

std::optional<std::size_t> FirstDifferingEntry(const gametext::DictionaryBytes& one,
                                               const gametext::DictionaryBytes& other) {
  for (std::size_t index = 0; index < gametext::kCompressionTableSize; ++index) {
    const auto a = one.Entry(index);
    const auto b = other.Entry(index);
    // Both ends are given, so entries of different length differ even when one begins with the
    // other.
    if (!std::equal(a.begin(), a.end(), b.begin(), b.end())) {
      return index;
    }
  }
  return std::nullopt;
}

}  // namespace scriptjobs
