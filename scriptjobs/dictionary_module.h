// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "gametext/dictionary_bytes.h"
#include "gametext/dictionary_fingerprint.h"

namespace scriptjobs {

// Where the game keeps its dictionary, as a SNES address: the same in every
// image, which is why a module can write it into a headerless or an SMC image
// alike (the compiler finds the file offset).
inline constexpr std::uint32_t kDictionarySnesAddress = 0xC8BC3C;

// The comment line that names what the module installs, which its reader
// (dictionary_module_read.h) looks for: "// Installs dictionary 46265D6F9A61950D".
inline constexpr std::string_view kInstallsDictionaryWords = "// Installs dictionary ";

// What a dictionary module says of the dictionary it installs.
struct DictionaryModuleSource {
  std::string program;    // the program that makes the module ("tarvex-cli")
  std::string imageName;  // the base image's file name
  gametext::DictionaryFingerprint imageFingerprint;  // of the base image's own dictionary
  std::optional<std::string> proposalName;           // the proposal applied to it in memory, if any
};

// A CCScript module that installs `dictionary` at every compile: comment
// lines saying what it is, that `source.program` made it and it is not to be
// edited, where its dictionary came from and the fingerprint of what it
// installs; then one ROM write of every entry's bytes, terminators included,
// as one raw group at kDictionarySnesAddress. Every line ends in "\n". A
// control character in a name is written as "?", so that no name can end a
// comment line and put its rest into the module as code.
std::string DictionaryModuleText(const gametext::DictionaryBytes& dictionary,
                                 const DictionaryModuleSource& source);

}  // namespace scriptjobs
