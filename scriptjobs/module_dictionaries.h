// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <variant>
#include <vector>

#include "compressor/dictionary/rom_dictionary.h"
#include "compressor/script/ccscript_dictionary_line.h"
#include "gametext/byte_file.h"
#include "scriptjobs/ccs_module_files.h"
#include "scriptjobs/ccs_module_jobs.h"
#include "scriptjobs/script_input.h"

namespace scriptjobs {

// The modules that name one dictionary, by their first line or, for a
// dictionary module, by what it installs; with that dictionary's bytes when
// a dictionary module among them installs it.
struct ModulesNamingDictionary {
  compressor::CcsDictionaryName name;
  std::vector<CcsModuleFile> modules;
  std::optional<compressor::FingerprintedBytes> installed;
};

// Which dictionaries the modules name, in the order first named, and how
// many name none.
struct ModuleDictionaries {
  std::vector<ModulesNamingDictionary> named;
  std::size_t namingNone = 0;
  std::size_t modules = 0;
  // The dictionary modules among them, each with what it installs.
  std::vector<std::pair<CcsModuleFile, compressor::FingerprintedBytes>> dictionaryModules;
};

// Reads the first line of every module, and every dictionary module whole;
// a broken line or a broken dictionary module refuses the modules, each
// named "FILE:LINE: reason", and the first file that cannot be read ends the
// reading.
std::variant<ModuleDictionaries, TextFileUnreadable, CcsModulesRefused> ReadModuleDictionaries(
    const std::vector<CcsModuleFile>& files,
    const gametext::ByteFileOpener& open = gametext::OpenByteFile);

// The first entry whose bytes differ between the two dictionaries, if any.
std::optional<std::size_t> FirstDifferingEntry(const gametext::DictionaryBytes& one,
                                               const gametext::DictionaryBytes& other);

}  // namespace scriptjobs
