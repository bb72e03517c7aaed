// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "compressor/dictionary/dictionary.h"
#include "compressor/encoding/make_encoder.h"
#include "compressor/fit/dictionary_fit.h"
#include "compressor/script/ccscript_module.h"
#include "gametext/byte_file.h"
#include "scriptjobs/ccs_dictionary_in_use.h"
#include "scriptjobs/ccs_module_files.h"
#include "scriptjobs/fit_script.h"
#include "scriptjobs/new_files_beside.h"
#include "scriptjobs/script_input.h"
#include "scriptjobs/temporary_file_failed.h"
#include "scriptjobs/usage_tally.h"

namespace scriptjobs {

struct LoadedCcsModule {
  CcsModuleFile file;
  compressor::CcsModule module;
  // Whether its dictionary line was read with a dictionary in use: its codes
  // then stand for the text of that dictionary's entries, written out, and
  // the line says no more about them. Read without one, the line still
  // names what its codes mean.
  bool readThroughDictionary = false;
};

// Modules refused, every one of them: "FILE:LINE: reason", without the
// program's name. Nothing is written for any module when one is refused.
struct CcsModulesRefused {
  std::vector<std::string> messages;
};

// Reads every module and checks it before any is used, so that a module
// with a fault stops the job before it writes anything; the first file that
// could not be read stops it too. Each module is read as its first line
// says (ReadThroughDictionaryLine) with `inUse`, a refusal there being a
// fault of the module.
std::variant<std::vector<LoadedCcsModule>, TextFileUnreadable, CcsModulesRefused>
LoadCcsModuleFiles(const std::vector<CcsModuleFile>& files,
                   const gametext::ByteFileOpener& open = gametext::OpenByteFile,
                   const CcsDictionaryInUse* inUse = nullptr);

// Reads the modules one at a time, as LoadCcsModuleFiles checks them, and hands
// each to `take` while no module before it had a fault, dropping it after:
// at most one module is in memory. A module with a fault stops the handing,
// but every module is still read, so that each fault is named; the first
// file that could not be read ends the walk, and so does `take` when it
// gives false. Gives what the modules counted, together, when all were
// handed. `take` may move the module away.
using CcsModuleTaker = std::function<bool(LoadedCcsModule& module)>;
std::variant<compressor::CcsCounts, TextFileUnreadable, CcsModulesRefused> WalkCcsModules(
    const std::vector<CcsModuleFile>& files, const CcsModuleTaker& take,
    const gametext::ByteFileOpener& open = gametext::OpenByteFile,
    const CcsDictionaryInUse* inUse = nullptr);

// No module where the paths lead: a folder without .ccs files.
struct NoCcsModuleFound {};

// The modules the paths name (FindCcsModuleFiles), read and checked as
// LoadCcsModuleFiles does, or why there are none.
using CcsModulesLoaded = std::variant<std::vector<LoadedCcsModule>, CcsModuleFilesRefusal,
                                      NoCcsModuleFound, TextFileUnreadable, CcsModulesRefused>;
CcsModulesLoaded LoadCcsModulesAt(const std::vector<std::filesystem::path>& paths,
                                  const gametext::ByteFileOpener& open = gametext::OpenByteFile,
                                  const CcsDictionaryInUse* inUse = nullptr);

// Everything the modules count, together.
compressor::CcsCounts CountsOf(const std::vector<LoadedCcsModule>& modules);

// "FILE:LINE: " for a place in a module.
std::string CcsPlacePrefix(const CcsModuleFile& file, std::size_t line);

// The summary `fit --ccs` says: as for a script, with modules and text
// strings where a script has lines and the code bytes the strings hold.
std::vector<std::string> CcsFitSummary(const compressor::CcsCounts& counts, std::size_t refusedRuns,
                                       std::size_t changed, std::size_t freeSlots,
                                       const compressor::FitResult& result);

// Each module rewritten, in order, or the modules refused.
using CcsRewrite = std::variant<std::vector<std::string>, CcsModulesRefused, TemporaryFileFailed>;

// Each module begins with `line` (CompressCcsModuleNamingDictionary).
CcsRewrite CompressCcsModules(
    const std::vector<LoadedCcsModule>& modules, const compressor::Dictionary& dictionary,
    const compressor::CcsDictionaryLine& line,
    const compressor::EncoderFactory& makeEncoder = compressor::MakeEncoder);

// `tableName` names the table file the dictionary came from, if any, as
// decompress says it.
CcsRewrite DecompressCcsModules(const std::vector<LoadedCcsModule>& modules,
                                const compressor::Dictionary& dictionary,
                                const std::string& tableName);

// One module rewritten, or the words of its refusal ("FILE:LINE: reason").
// A temporary file that fails throws gametext::FileError.
struct CcsModuleRefusal {
  std::string message;
};
using CcsModuleRewrite = std::variant<std::string, CcsModuleRefusal>;
using CcsModuleRewriter = std::function<CcsModuleRewrite(const LoadedCcsModule& module)>;

CcsModuleRewrite CompressOneCcsModule(
    const LoadedCcsModule& read, const compressor::Dictionary& dictionary,
    compressor::EncoderKind encoding,
    const compressor::EncoderFactory& makeEncoder = compressor::MakeEncoder);
// Decompressing also takes the line naming the dictionary away, so that a
// module comes back as it was before it was compressed.
CcsModuleRewrite DecompressOneCcsModule(const LoadedCcsModule& read,
                                        const compressor::Dictionary& dictionary,
                                        const std::string& tableName);

// A module compressed with `line` as its first line (replacing one it had),
// so that it names the dictionary its codes are written with, and what its
// text takes before and after, each dictionary code two bytes.
struct CompressedCcsModuleText {
  std::string bytes;
  std::size_t textBytesBefore = 0;
  std::size_t textBytesAfter = 0;
};
std::variant<CompressedCcsModuleText, CcsModuleRefusal> CompressCcsModuleNamingDictionary(
    const LoadedCcsModule& read, const compressor::Dictionary& dictionary,
    const compressor::CcsDictionaryLine& line,
    const compressor::EncoderFactory& makeEncoder = compressor::MakeEncoder);

// What rewriting modules one at a time came to. The faults of the modules,
// and the refusals of the rewrite, are CcsModulesRefused (the first, when
// there are both); `written` is the one module's new text when there were no
// targets.
struct CcsModulesRewritten {
  std::optional<std::string> written;
};
using CcsRewriteOutcome = std::variant<CcsModulesRewritten, FilesPlacement, TextFileUnreadable,
                                       CcsModulesRefused, TemporaryFileFailed>;

// Reads each module (WalkCcsModules), rewrites it, writes it beside its
// target (NewFilesBeside, every target checked before anything is read) and
// drops it, so that only one module and its new text are in memory; the new
// files replace the targets only once every module is written beside, and
// not at all when anything is refused or fails. Without `targets`, there is
// one module and its new text is the outcome. `stop` is asked between
// modules and between the blocks of each file.
CcsRewriteOutcome RewriteCcsModules(
    const std::vector<CcsModuleFile>& files,
    const std::optional<std::vector<std::filesystem::path>>& targets,
    const CcsModuleRewriter& rewrite, const gametext::StopAsked& stop = {},
    const gametext::ByteFileOpener& open = gametext::OpenByteFile,
    const gametext::FileRemover& remove = gametext::RemoveFile,
    const CcsDictionaryInUse* inUse = nullptr);

}  // namespace scriptjobs
