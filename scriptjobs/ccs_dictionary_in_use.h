// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "compressor/dictionary/dictionary.h"
#include "compressor/dictionary/rom_dictionary.h"
#include "compressor/script/ccscript_dictionary_line.h"
#include "compressor/script/ccscript_module.h"
#include "scriptjobs/ccs_module_files.h"

namespace scriptjobs {

// The dictionary a command reads and writes modules with, and the name its
// modules carry. `dictionary` must outlive every job given this.
struct CcsDictionaryInUse {
  const compressor::Dictionary* dictionary = nullptr;
  compressor::CcsDictionaryName name;
  std::string tableName;  // the table file it came from, as decompress names it; or empty
};

// The name a dictionary read from an image carries: its fingerprint, when it
// has bytes.
compressor::CcsDictionaryName NameOf(const compressor::RomDictionary& dictionary);

// A module is read as its first line says: a broken line refuses it
// whatever the dictionary; one that names another dictionary than `inUse`
// is refused, naming both and the module, since its codes would read as
// other entries' text; one that names `inUse` is read as the text it stands
// for, its codes written out through it, so that compressing it again gives
// what compressing the original gave. A table file's dictionary cannot be
// told from another table file's: its codes are kept as uses of their
// entries, as in a module without the line. Without `inUse`, only the broken
// line is refused. Gives the words of the refusal ("FILE:LINE: reason").
std::optional<std::string> ReadThroughDictionaryLine(const CcsModuleFile& file,
                                                     compressor::CcsModule& module,
                                                     const CcsDictionaryInUse* inUse);

// The refusal of a module that names another dictionary, without its place.
std::string OtherDictionaryWords(const compressor::CcsDictionaryName& named,
                                 const compressor::CcsDictionaryName& inUse);

}  // namespace scriptjobs
