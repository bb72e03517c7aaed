// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptjobs/module_save.h"

#include <iterator>
#include <set>
#include <system_error>
#include <type_traits>
#include <utility>

#include "housewords/file_words.h"
#include "scriptjobs/ccs_module_files.h"

namespace scriptjobs {
namespace {

namespace fs = std::filesystem;

// A folder's key without a trailing separator, so that its parts compare.
fs::path FolderKey(const fs::path& folder) {
  fs::path key = scriptjobs::SameFileKey(folder);
  // `out/` has no last name and becomes `out`. Left as it is, its empty last part would match
  // nothing in IsWithin. The root stays itself, since it is its own parent.
  return key.has_filename() ? key : key.parent_path();
}

// Walks both paths part by part, so whole names are compared: `/a/bc` is not within `/a/b`, though
// its text begins the same. A folder counts as within itself. Both arguments must be keys from
// FolderKey.
bool IsWithin(const fs::path& inner, const fs::path& outer) {
  auto at = inner.begin();
  for (const fs::path& part : outer) {
    if (at == inner.end() || *at != part) {
      return false;
    }
    ++at;
  }
  return true;
}

}  // namespace

std::variant<std::vector<std::filesystem::path>, CcsOutputClash> CcsOutputPaths(
    const std::vector<CcsModuleFile>& modules, const std::filesystem::path& folder) {
  // The keys of all the modules read are gathered first, so that an output landing on a module
  // later in the list is found too.
  std::set<fs::path> read;
  for (const CcsModuleFile& module : modules) {
    read.insert(SameFileKey(module.path));
  }
  std::vector<fs::path> outputs;
  std::set<fs::path> taken;
  for (const CcsModuleFile& module : modules) {
    fs::path output = folder / module.relative;
    const fs::path identity = SameFileKey(output);
    if (read.contains(identity)) {
      return CcsOutputClash{CcsOutputClash::Kind::kOntoAGivenModule, output};
    }
    // Two modules found in different folders can share a relative path: `a/x.ccs` and `b/x.ccs`,
    // each with relative `x.ccs`, would both go to `out/x.ccs`. The second insert fails and the
    // save is refused, before one overwrites the other.
    if (!taken.insert(identity).second) {
      return CcsOutputClash{CcsOutputClash::Kind::kTwoModulesOnePath, output};
    }
    outputs.push_back(std::move(output));
  }
  return outputs;
}

FilesPlacement AsPlacement(const FilesNotAllPlaced& failure) {
  // Every alternative of FilesNotAllPlaced is one of FilesPlacement too, so the return type alone
  // does the widening; a new failure kind must be added to both.
  return std::visit([](const auto& notAll) -> FilesPlacement { return notAll; }, failure);
}

std::string ModulesOwnFolderWords(const ModulesOwnFolder& own) {
  return housewords::FileNameWords(own.folder) + " is where the modules are, or lies within it";
}

ModuleSaveTargets ModuleTargets(const std::vector<scriptjobs::LoadedCcsModule>& modules,
                                const std::filesystem::path& folder) {
  std::vector<scriptjobs::CcsModuleFile> files;
  files.reserve(modules.size());
  for (const scriptjobs::LoadedCcsModule& read : modules) {
    files.push_back(read.file);
  }
  return ModuleTargets(files, folder);
}

ModuleSaveTargets ModuleTargets(const std::vector<CcsModuleFile>& files,
                                const std::filesystem::path& folder) {
  const fs::path chosen = FolderKey(folder);
  for (const scriptjobs::CcsModuleFile& file : files) {
    // Asked in one direction only. A folder that holds the modules' folder passes here, and
    // CcsOutputPaths then refuses it only if an output would fall on a module read.
    if (IsWithin(chosen, FolderKey(scriptjobs::FoundInFolder(file)))) {
      return ModulesOwnFolder{folder};
    }
  }
  auto paths = scriptjobs::CcsOutputPaths(files, folder);
  if (auto* clash = std::get_if<scriptjobs::CcsOutputClash>(&paths)) {
    return *clash;
  }
  return std::get<std::vector<fs::path>>(std::move(paths));
}

std::vector<std::filesystem::path> ExistingTargets(
    const std::vector<std::filesystem::path>& targets) {
  std::vector<fs::path> existing;
  for (const fs::path& target : targets) {
    std::error_code error;
    // The status is that of the name itself, so a link whose target is gone still counts as
    // existing.
    if (fs::exists(fs::symlink_status(target, error))) {
      existing.push_back(target);
    }
  }
  return existing;
}

// `targets` pairs with `modules` by index and must be as long, as ModuleTargets gives it. All the
// compressing comes before PlaceNewFiles is called, which is why a refusal leaves the disk alone.
ModuleSaveOutcome SaveCompressedModules(const std::vector<scriptjobs::LoadedCcsModule>& modules,
                                        const std::vector<std::filesystem::path>& targets,
                                        const compressor::Dictionary& dictionary,
                                        const compressor::CcsDictionaryLine& line,
                                        const compressor::EncoderFactory& makeEncoder,
                                        const gametext::ByteFileOpener& open,
                                        const gametext::FileRemover& remove) {
  auto rewritten = scriptjobs::CompressCcsModules(modules, dictionary, line, makeEncoder);
  if (auto* refused = std::get_if<scriptjobs::CcsModulesRefused>(&rewritten)) {
    return std::move(*refused);
  }
  if (auto* failed = std::get_if<scriptjobs::TemporaryFileFailed>(&rewritten)) {
    return std::move(*failed);
  }
  scriptjobs::FilesPlacement placement = scriptjobs::PlaceNewFiles(
      targets, std::get<std::vector<std::string>>(rewritten), open, remove);
  return std::visit(
      [&modules](auto& placed) -> ModuleSaveOutcome {
        // Chosen at compile time, because FilesNotAllPlaced cannot be built from FilesPlaced.
        if constexpr (std::is_same_v<std::decay_t<decltype(placed)>, FilesPlaced>) {
          return ModulesSaved{modules.size()};
        } else {
          return FilesNotAllPlaced{std::move(placed)};
        }
      },
      placement);
}

}  // namespace scriptjobs
