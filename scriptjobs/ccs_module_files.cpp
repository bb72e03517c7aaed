// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptjobs/ccs_module_files.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <system_error>
#include <utility>

#include "gametext/file_identity.h"
#include "housewords/file_words.h"
#include "scriptjobs/project_walk.h"

namespace scriptjobs {
namespace {

namespace fs = std::filesystem;
using Refusal = CcsModuleFilesRefusal;

// A file as its device knows it where that can be asked, else its path
// spelled out: two names of one file give one key.
using FileKey = std::variant<std::pair<std::uint64_t, std::uint64_t>, fs::path>;

// Hard links to one file share a device and file number but have different canonical paths, so
// only the first kind of key can join them. The two kinds are different alternatives of the
// variant and never compare equal.
FileKey KeyOf(const fs::path& path) {
  if (const auto identity = gametext::IdentityOfPath(path)) {
    return std::pair{identity->device, identity->file};
  }
  return SameFileKey(path);
}

// Asks about the link itself, where fs::status would follow it and describe the folder behind it.
// When the status cannot be read the answer is false.
bool IsLinkedFolder(const fs::path& path) {
  std::error_code error;
  return fs::is_symlink(fs::symlink_status(path, error));
}

// Every .ccs file under `folder`, in name order of the paths under it. Each
// folder is walked once, so a link back up ends there. Folders reached
// through a link wait until every folder reached without one is walked, so
// that modules inside the tree keep their own names whatever links point in.
std::variant<std::vector<CcsModuleFile>, Refusal> ModulesUnder(const fs::path& folder,
                                                               const FolderLister& listFolder) {
  std::vector<CcsModuleFile> found;
  // The starting folder counts as walked from the outset, so a link to it from below does not list
  // its modules a second time.
  std::set<FileKey> walked{KeyOf(folder)};
  // The empty path stands for `folder` itself and starts the walk.
  std::deque<fs::path> folders{fs::path()};  // relative to `folder`
  std::deque<fs::path> linkedFolders;
  while (!folders.empty() || !linkedFolders.empty()) {
    std::deque<fs::path>& next = folders.empty() ? linkedFolders : folders;
    const fs::path relative = std::move(next.front());
    next.pop_front();
    const fs::path here = relative.empty() ? folder : folder / relative;
    // A linked folder claims its key only when its turn comes, a plain one as soon as it is
    // queued. Claimed early, a link `a` to its sibling folder `z` would take the key first, and
    // z/x.ccs would be listed as a/x.ccs. As it is, `z` is walked first and `a` is skipped here.
    if (&next == &linkedFolders && !walked.insert(KeyOf(here)).second) {
      continue;
    }
    FolderListing listing = listFolder(here);
    auto* paths = std::get_if<std::vector<fs::path>>(&listing);
    // One folder that cannot be listed refuses the whole walk, since a list without its modules
    // would look complete.
    if (paths == nullptr) {
      return Refusal{Refusal::Kind::kUnreadableFolder, here};
    }
    // The order of a listing is not relied on. Sorting settles which of two links to one folder is
    // walked first, and so which path its modules are named by.
    std::ranges::sort(*paths);
    for (const fs::path& path : *paths) {
      std::error_code error;
      // fs::status follows links, so a linked .ccs file counts as a regular file and a linked
      // folder as a directory. A link to nothing is neither and is passed over.
      const fs::file_status status = fs::status(path, error);
      const fs::path inside = relative / path.filename();
      if (fs::is_directory(status)) {
        if (IsLinkedFolder(path)) {
          linkedFolders.push_back(inside);
        } else if (walked.insert(KeyOf(path)).second) {
          folders.push_back(inside);
        }
      } else if (fs::is_regular_file(status) && IsModuleName(path)) {
        found.push_back({folder / inside, inside});
      }
    }
  }
  // The walk goes level by level, so the list needs a sort of its own. Comparing whole strings
  // puts a-b.ccs before a/b.ccs, as '-' sorts before '/'; comparing the paths part by part would
  // put them the other way round.
  std::ranges::sort(found, [](const CcsModuleFile& a, const CcsModuleFile& b) {
    return a.relative.generic_string() < b.relative.generic_string();
  });
  return found;
}

// The modules CoilSnake compiles from a project's ccscript folder: the
// .ccs files at its top, whatever the case of their ending, and none of its
// subfolders'.
std::variant<std::vector<CcsModuleFile>, Refusal> CompiledModulesIn(
    const fs::path& ccscript, const FolderLister& listFolder) {
  FolderListing listing = listFolder(ccscript);
  auto* paths = std::get_if<std::vector<fs::path>>(&listing);
  if (paths == nullptr) {
    return Refusal{Refusal::Kind::kUnreadableFolder, ccscript};
  }
  std::ranges::sort(*paths);
  std::vector<CcsModuleFile> found;
  for (const fs::path& path : *paths) {
    std::error_code error;
    // The path tested is rebuilt from the project's folder down, so where the project lies has no
    // part in the choice.
    if (fs::is_regular_file(fs::status(path, error)) &&
        IsCompiledModulePath(fs::path("ccscript") / path.filename())) {
      found.push_back({ccscript / path.filename(), path.filename()});
    }
  }
  return found;
}

// Project.snake is looked for only at the top of the given path. A project lying deeper inside a
// plain folder is walked like any other folder, with the .ccs files in the subfolders of its
// ccscript folder included.
std::variant<std::vector<CcsModuleFile>, Refusal> ModulesOf(const fs::path& given,
                                                            const FolderLister& listFolder) {
  std::error_code error;
  const fs::file_status status = fs::status(given, error);
  if (!fs::exists(status)) {
    return Refusal{Refusal::Kind::kMissing, given};
  }
  if (!fs::is_directory(status)) {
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
    return CompiledModulesIn(ccscript, listFolder);
  }
  return ModulesUnder(given, listFolder);
}

}  // namespace

std::variant<std::vector<CcsModuleFile>, CcsModuleFilesRefusal> FindCcsModuleFiles(
    const std::vector<std::filesystem::path>& paths, const FolderLister& listFolder) {
  // All the given paths are compared before any folder is listed, so a folder given twice is
  // refused as that and not as its first module reached twice.
  std::map<FileKey, fs::path> givenPaths;  // as first given
  for (const fs::path& path : paths) {
    // emplace leaves an entry that is already there, so `first` holds the earlier spelling: given
    // a.ccs and then ./a.ccs, the refusal has ./a.ccs as `path` and a.ccs as `other`.
    const auto [first, fresh] = givenPaths.emplace(KeyOf(path), path);
    if (!fresh) {
      return Refusal{Refusal::Kind::kGivenTwice, path, first->second};
    }
  }
  std::vector<CcsModuleFile> modules;
  // Shared by all the given paths, and filled with modules from within one folder too, so two hard
  // links lying side by side are refused just as a file reached through two folders is.
  std::map<FileKey, fs::path> reached;  // as first reached
  for (const fs::path& path : paths) {
    auto found = ModulesOf(path, listFolder);
    if (const auto* refusal = std::get_if<Refusal>(&found)) {
      return *refusal;
    }
    for (CcsModuleFile& module : std::get<std::vector<CcsModuleFile>>(found)) {
      const auto [first, fresh] = reached.emplace(KeyOf(module.path), module.path);
      if (!fresh) {
        return Refusal{Refusal::Kind::kReachedTwice, module.path, first->second};
      }
      modules.push_back(std::move(module));
    }
  }
  return modules;
}

bool IsModuleName(const std::filesystem::path& path) {
  // The comparison is exact: intro.CCS is no module here, though it may be one at the top of a
  // project's ccscript folder. A file named just .ccs has no extension and is none either.
  return path.extension() == ".ccs";
}

std::filesystem::path FoundInFolder(const CcsModuleFile& file) {
  fs::path folder = file.path;
  // Takes one parent for each part of the relative path: mod/sub/a.ccs found as sub/a.ccs has two
  // parts, so it goes to mod/sub and then to mod. A bare a.ccs ends at the empty path, which is
  // given as the current folder.
  for (auto part = file.relative.begin(); part != file.relative.end(); ++part) {
    folder = folder.parent_path();
  }
  return folder.empty() ? fs::path(".") : folder;
}

std::filesystem::path SameFileKey(const std::filesystem::path& path) {
  std::error_code error;
  // weakly_canonical resolves links in the part of the path that exists and only tidies the rest,
  // which lets a file not yet written have a key. If it fails, the key is the absolute path with
  // its dots removed and its links left unresolved.
  fs::path same = fs::weakly_canonical(path, error);
  return error ? fs::absolute(path, error).lexically_normal() : same;
}

std::string CcsModuleFilesMessage(const CcsModuleFilesRefusal& refusal) {
  const std::string name = housewords::FileNameWords(refusal.path);
  // Under one spelling both times, the name is said once.
  const bool twoNames = !refusal.other.empty() && refusal.other != refusal.path;
  const std::string names =
      twoNames ? housewords::FileNameWords(refusal.other) + " and " + name + " are one file" : "";
  switch (refusal.kind) {
    case Refusal::Kind::kGivenTwice:
      return twoNames ? names + ", given twice." : name + " is given twice.";
    case Refusal::Kind::kReachedTwice:
      return twoNames ? names +
                            " reached twice: given alone and through a folder, through two "
                            "folders, or under two names (a link, a second hard link)."
                      : name +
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
  // The switch covers every Kind, so only a value outside the enum gets here.
  return {};
}

std::string NoCcsModuleFoundMessage(const std::vector<std::filesystem::path>& paths) {
  std::string where;
  // Five paths give the first three by name and then "and 2 other paths"; with three or fewer,
  // `more` below is 0 and nothing is added.
  const std::size_t named = std::min(paths.size(), kNamedPathsMost);
  for (std::size_t at = 0; at < named; ++at) {
    where += (at == 0 ? "" : ", ") + housewords::FileNameWords(paths[at]);
  }
  if (const std::size_t more = paths.size() - named; more > 0) {
    where += " and " + std::to_string(more) + (more == 1 ? " other path" : " other paths");
  }
  return "No CCScript module (.ccs file) was found in " + where + ".";
}

// Told by exclusion, so a Kind added later counts as a usage mistake unless it is listed here.
bool IsUsageMistake(const CcsModuleFilesRefusal& refusal) {
  return refusal.kind != Refusal::Kind::kMissing &&
         refusal.kind != Refusal::Kind::kUnreadableFolder;
}

}  // namespace scriptjobs
