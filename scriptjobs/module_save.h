// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "compressor/dictionary/dictionary.h"
#include "compressor/encoding/make_encoder.h"
#include "compressor/script/ccscript_dictionary_line.h"
#include "gametext/byte_file.h"
#include "gametext/new_file_write.h"
#include "scriptjobs/ccs_module_files.h"
#include "scriptjobs/ccs_module_jobs.h"
#include "scriptjobs/new_files_beside.h"
#include "scriptjobs/temporary_file_failed.h"

namespace scriptjobs {

// Where rewritten modules go: one path for each module, in its order.
struct CcsOutputClash {
  enum class Kind {
    kTwoModulesOnePath,  // two modules would be written to `output`
    kOntoAGivenModule,   // `output` is one of the modules read
  };
  Kind kind;
  std::filesystem::path output;

  friend bool operator==(const CcsOutputClash&, const CcsOutputClash&) = default;
};

// Each module's path under `folder`: its path relative to where it was found.
std::variant<std::vector<std::filesystem::path>, CcsOutputClash> CcsOutputPaths(
    const std::vector<CcsModuleFile>& modules, const std::filesystem::path& folder);

// The folder chosen for the compressed modules is one the modules were found
// in, or lies inside one: the compressed modules would stand beside or among
// the ones they were made from, and a project would then compile both.
struct ModulesOwnFolder {
  std::filesystem::path folder;
  friend bool operator==(const ModulesOwnFolder&, const ModulesOwnFolder&) = default;
};

// "FOLDER" is where the modules are, or lies within it: the front ends say
// what to do instead.
std::string ModulesOwnFolderWords(const ModulesOwnFolder& own);

// Where each compressed module goes under `folder`: its path relative to
// where it was found, as `tarvex-cli compress --ccs --out` and the window's
// save put it, never in the modules' own folder.
using ModuleSaveTargets =
    std::variant<std::vector<std::filesystem::path>, ModulesOwnFolder, scriptjobs::CcsOutputClash>;
ModuleSaveTargets ModuleTargets(const std::vector<CcsModuleFile>& files,
                                const std::filesystem::path& folder);
ModuleSaveTargets ModuleTargets(const std::vector<scriptjobs::LoadedCcsModule>& modules,
                                const std::filesystem::path& folder);

// The targets that already name something.
std::vector<std::filesystem::path> ExistingTargets(
    const std::vector<std::filesystem::path>& targets);

struct ModulesSaved {
  std::size_t modules = 0;
  friend bool operator==(const ModulesSaved&, const ModulesSaved&) = default;
};

// How placing the files failed: every placement but FilesPlaced.
using FilesNotAllPlaced = std::variant<FilesRefused, FilesNotPlaced, FilesHalfPlaced, FilesStopped>;
FilesPlacement AsPlacement(const FilesNotAllPlaced& failure);

// Compresses every module, each beginning with `line`, then writes them all as
// scriptjobs::PlaceNewFiles does: nothing is written when a module is refused, and a failure before
// the renames replaces nothing.
using ModuleSaveOutcome = std::variant<ModulesSaved, scriptjobs::CcsModulesRefused,
                                       scriptjobs::TemporaryFileFailed, FilesNotAllPlaced>;
ModuleSaveOutcome SaveCompressedModules(
    const std::vector<scriptjobs::LoadedCcsModule>& modules,
    const std::vector<std::filesystem::path>& targets, const compressor::Dictionary& dictionary,
    const compressor::CcsDictionaryLine& line,
    const compressor::EncoderFactory& makeEncoder = compressor::MakeEncoder,
    const gametext::ByteFileOpener& open = gametext::OpenByteFile,
    const gametext::FileRemover& remove = gametext::RemoveFile);

}  // namespace scriptjobs
