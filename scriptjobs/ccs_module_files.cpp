// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptjobs/ccs_module_files.h"

#include <algorithm>
#include <map>
#include <system_error>

#include "commandline/reporter.h"

namespace scriptjobs {
namespace {

namespace fs = std::filesystem;
using Refusal = CcsModuleFilesRefusal;

// Turns the paths a user gives into one ordered list of .ccs modules, or into the first refusal
// met. FindCcsModuleFiles rejects repeated paths, then expands each through ModulesOf, which takes
// a file as it is and leaves a folder to ModulesUnder, and rejects a module reached by two routes.
// Both duplicate checks compare SameFileKey rather than the spelling. No module's contents are
// read here, only names and file status.
bool IsModuleName(const fs::path& path) {
  return path.extension() == ".ccs";
}

// Every .ccs file under `folder`, in name order of the paths under it.
std::variant<std::vector<CcsModuleFile>, Refusal> ModulesUnder(const fs::path& given,
                                                               const fs::path& folder) {
  std::vector<CcsModuleFile> found;
  std::error_code error;
  fs::recursive_directory_iterator walk(folder, error);
  // An error ends the loop just as the last entry does, so `error` is tested again below: a
  // listing cut short becomes a refusal, not a shorter list.
  for (; !error && walk != fs::recursive_directory_iterator(); walk.increment(error)) {
    // Kept apart from `error`, so that one entry whose kind cannot be read is skipped without
    // ending the walk. A folder named "x.ccs" is no module, but the walk still goes into it.
    std::error_code kindError;
    if (IsModuleName(walk->path()) && walk->is_regular_file(kindError)) {
      const fs::path relative = walk->path().lexically_relative(folder);
      found.push_back({folder / relative, relative});
    }
  }
  if (error) {
    return Refusal{Refusal::Kind::kUnreadableFolder, given};
  }
  // The walk's order is unspecified. Sorting on generic_string, which writes "/" on every
  // platform, makes the order repeatable: "a-b.ccs" comes before "a/b.ccs".
  std::ranges::sort(found, [](const CcsModuleFile& a, const CcsModuleFile& b) {
    return a.relative.generic_string() < b.relative.generic_string();
  });
  return found;
}

std::variant<std::vector<CcsModuleFile>, Refusal> ModulesOf(const fs::path& given) {
  std::error_code error;
  const fs::file_status status = fs::status(given, error);
  if (!fs::exists(status)) {
    return Refusal{Refusal::Kind::kMissing, given};
  }
  if (!fs::is_directory(status)) {
    // The name alone decides, and case counts: "A.CCS" is refused.
    if (!IsModuleName(given)) {
      return Refusal{Refusal::Kind::kNotAModule, given};
    }
    return std::vector<CcsModuleFile>{{given, given.filename()}};
  }
  if (fs::exists(given / "Project.snake", error)) {
    const fs::path ccscript = given / "ccscript";
    if (!fs::is_directory(ccscript, error)) {
      return Refusal{Refusal::Kind::kNoCcscriptFolder, given};
    }
    // Paths become relative to ccscript, not to the project: "proj/ccscript/a.ccs" gives "a.ccs".
    // A refusal still names the project folder as given.
    return ModulesUnder(given, ccscript);
  }
  return ModulesUnder(given, given);
}

}  // namespace

std::variant<std::vector<CcsModuleFile>, CcsModuleFilesRefusal> FindCcsModuleFiles(
    const std::vector<std::filesystem::path>& paths) {
  std::map<fs::path, fs::path> givenPaths;  // identity, as given
  for (const fs::path& path : paths) {
    // All paths are compared before any folder is walked, so "a.ccs" with "./a.ccs" is refused as
    // given twice, never as reached twice.
    if (!givenPaths.emplace(SameFileKey(path), path).second) {
      return Refusal{Refusal::Kind::kGivenTwice, path};
    }
  }
  std::vector<CcsModuleFile> modules;
  std::map<fs::path, fs::path> reached;
  for (const fs::path& path : paths) {
    auto found = ModulesOf(path);
    if (const auto* refusal = std::get_if<Refusal>(&found)) {
      return *refusal;
    }
    for (CcsModuleFile& module : std::get<std::vector<CcsModuleFile>>(found)) {
      // Giving "mod" and then "mod/a.ccs" ends here: the folder has already entered that file's
      // key.
      if (!reached.emplace(SameFileKey(module.path), module.path).second) {
        return Refusal{Refusal::Kind::kReachedTwice, module.path};
      }
      modules.push_back(std::move(module));
    }
  }
  return modules;
}

std::filesystem::path FoundInFolder(const CcsModuleFile& file) {
  fs::path folder = file.path;
  // Drops one component of the path for each one in `relative`: "proj/ccscript/a/b.ccs" with
  // "a/b.ccs" loses two and leaves "proj/ccscript". A bare "b.ccs" leaves nothing, which becomes
  // ".".
  for (auto part = file.relative.begin(); part != file.relative.end(); ++part) {
    folder = folder.parent_path();
  }
  return folder.empty() ? fs::path(".") : folder;
}

std::filesystem::path SameFileKey(const std::filesystem::path& path) {
  std::error_code error;
  fs::path same = fs::weakly_canonical(path, error);
  // The fallback works on the spelling alone and follows no links.
  return error ? fs::absolute(path, error).lexically_normal() : same;
}

std::string CcsModuleFilesMessage(const CcsModuleFilesRefusal& refusal) {
  const std::string name = commandline::FileNameWords(refusal.path);
  switch (refusal.kind) {
    case Refusal::Kind::kGivenTwice:
      return name + " is given twice.";
    case Refusal::Kind::kReachedTwice:
      return name +
             " is reached twice: given alone and through a folder, or through two "
             "folders.";
    case Refusal::Kind::kNotAModule:
      return name + " is not a CCScript module: a module's name ends in .ccs.";
    case Refusal::Kind::kNoCcscriptFolder:
      return name + " holds Project.snake but no ccscript folder.";
    case Refusal::Kind::kMissing:
      return name + ": no such file or folder.";
    case Refusal::Kind::kUnreadableFolder:
      return name + ": the folder could not be listed.";
  }
  return {};
}

bool IsUsageMistake(const CcsModuleFilesRefusal& refusal) {
  // Lists the system failures, so a Kind added later counts as a usage mistake unless it is named
  // here too.
  return refusal.kind != Refusal::Kind::kMissing &&
         refusal.kind != Refusal::Kind::kUnreadableFolder;
}

}  // namespace scriptjobs
