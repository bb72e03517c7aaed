// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string_view>
#include <variant>

#include "compressor/dictionary/rom_dictionary.h"

namespace scriptjobs {

// A module that DictionaryModuleText made, read back: the dictionary it
// installs, whose fingerprint is the one it names.
struct InstalledDictionary {
  compressor::FingerprintedBytes dictionary;
};
// A module without the line naming what it installs: any other module.
struct NotADictionaryModule {};
// A module with that line that does not read as what DictionaryModuleText
// writes (edited by hand, cut short, or naming other bytes than it writes),
// and the first line at fault.
struct BrokenDictionaryModule {
  std::size_t line;
};
using DictionaryModuleRead =
    std::variant<NotADictionaryModule, InstalledDictionary, BrokenDictionaryModule>;

// A dictionary module is its comment lines at the top, one of them
// kInstallsDictionaryWords with a fingerprint, then its one ROM write at
// kDictionarySnesAddress of a run of 768 entries, and nothing else but blank
// lines; the fingerprint of the run must be the one named. Anything short of
// that refuses the module rather than installs a dictionary no one made.
DictionaryModuleRead ReadDictionaryModule(std::string_view module);

// Why a broken dictionary module is refused, without its place.
std::string BrokenDictionaryModuleWords();

}  // namespace scriptjobs
