// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "scriptjobs/folder_listing.h"

namespace scriptjobs {

// What CoilSnake makes of a path inside a project: it compiles the .ccs
// files at the top of the project's ccscript folder, whatever the letter case
// of their ending, and enters none of its subfolders.
bool IsCompiledModulePath(const std::filesystem::path& relative);
// A .ccs file under the ccscript folder that CoilSnake passes over, being in
// a subfolder of it.
bool IsModuleNotCompiledPath(const std::filesystem::path& relative);
// The project's ccscript folder, at the top of the project: spelled so on
// a system whose names have case, in any case where they have none.
bool IsCcscriptFolderPath(const std::filesystem::path& relative);

// One thing a project holds, at its path relative to the project.
struct ProjectItem {
  enum class Kind {
    kFolder,
    kFile,            // copied as it is; a .ccs file in a subfolder of ccscript among them
    kCompiledModule,  // a module CoilSnake compiles
  };
  Kind kind;
  std::filesystem::path relative;
  std::filesystem::path source;  // where it is read: the project's path joined with `relative`
};

// Everything a project holds, folders before what they hold, in name order,
// and the folders that were not entered because the walk had been in them
// already (a link back up, or a second link to one folder).
struct ProjectContents {
  std::vector<ProjectItem> items;
  std::vector<std::filesystem::path> foldersEnteredBefore;  // as reached, relative
};

// Why a project's contents cannot be copied: `path` as reached under the
// project.
struct ProjectWalkRefusal {
  enum class Kind {
    kNotAProject,       // no Project.snake in it
    kSpecialFile,       // a device, a socket or a pipe
    kBrokenLink,        // a link that leads to nothing
    kUnreadableFolder,  // a folder that could not be listed
  };
  Kind kind;
  std::filesystem::path path;

  friend bool operator==(const ProjectWalkRefusal&, const ProjectWalkRefusal&) = default;
};

// Walks the project folder whole. A link is taken as what it leads to: a
// file as that file, a folder as a folder of the project, entered once, so a
// link back up ends the walk there. Folders reached without a link are walked
// before those reached through one, so that what lies inside the project
// keeps its own place whatever links point in.
std::variant<ProjectContents, ProjectWalkRefusal> WalkProject(
    const std::filesystem::path& project, const FolderLister& listFolder = ListFolderOnDisk);

// The refusal as the programs say it, without their name.
std::string ProjectWalkMessage(const ProjectWalkRefusal& refusal);

}  // namespace scriptjobs
