// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "scriptjobs/folder_listing.h"

namespace scriptjobs {

// A module named by the paths given: where it is, as messages name it (the
// folder as given, then the path found under it), and its path relative to
// the folder it was found in (a file given alone: its name), which is where
// it goes under an output folder.
struct CcsModuleFile {
  std::filesystem::path path;
  std::filesystem::path relative;

  friend bool operator==(const CcsModuleFile&, const CcsModuleFile&) = default;
};

// A CCScript module's name: a .ccs file.
bool IsModuleName(const std::filesystem::path& path);

// The folder the module was found in: its path without its relative part.
std::filesystem::path FoundInFolder(const CcsModuleFile& file);

// Why the paths given name no list of modules; `path` as given or found.
struct CcsModuleFilesRefusal {
  enum class Kind {
    kGivenTwice,        // one file twice among those given: `other`, then `path`
    kReachedTwice,      // one module reached as `other`, then again as `path`: given alone
                        // and through a folder, by two folders, or under two names
    kNotAModule,        // a file that is not a .ccs file
    kNoCcscriptFolder,  // a project folder without its ccscript folder
    kMissing,           // nothing stands there
    kUnreadableFolder,  // a folder, given or found, that could not be listed
  };
  Kind kind;
  std::filesystem::path path;
  std::filesystem::path other = {};

  friend bool operator==(const CcsModuleFilesRefusal&, const CcsModuleFilesRefusal&) = default;
};

// The modules the paths name, in the order given, each folder's in name
// order: a .ccs file; a folder, every .ccs file under it; a project folder
// (one holding Project.snake), the modules CoilSnake compiles: the .ccs files
// at the top of its ccscript folder, their ending in any letter case, none
// in its subfolders.
// Symbolically linked folders under a folder are walked as its own, each
// folder once, so a link back up is no loop; a file is one module under every
// name it has (a link, a second hard link).
std::variant<std::vector<CcsModuleFile>, CcsModuleFilesRefusal> FindCcsModuleFiles(
    const std::vector<std::filesystem::path>& paths,
    const FolderLister& listFolder = ListFolderOnDisk);

// The refusal as the programs say it, without their name.
std::string CcsModuleFilesMessage(const CcsModuleFilesRefusal& refusal);

// That the paths given lead to no module, naming where it looked: the first
// kNamedPathsMost of them, then how many more, so that a long list given by
// a shell's pattern stays one readable sentence.
inline constexpr std::size_t kNamedPathsMost = 3;
std::string NoCcsModuleFoundMessage(const std::vector<std::filesystem::path>& paths);

// One key for one file under any spelling ("a/../b.ccs", a link), whether
// the file exists yet or not.
std::filesystem::path SameFileKey(const std::filesystem::path& path);

// A usage error, not a failure of the system: the user named the modules
// wrongly.
bool IsUsageMistake(const CcsModuleFilesRefusal& refusal);

}  // namespace scriptjobs
