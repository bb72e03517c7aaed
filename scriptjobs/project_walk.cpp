// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptjobs/project_walk.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <deque>
#include <set>
#include <system_error>
#include <utility>

#include "gametext/file_identity.h"
#include "housewords/file_words.h"
#include "scriptjobs/ccs_module_files.h"

namespace scriptjobs {
namespace {

namespace fs = std::filesystem;
using Refusal = ProjectWalkRefusal;

// Lists what a project folder holds, so that it can be copied, and classifies paths by their place
// under ccscript. WalkProject keeps two queues, one for plain folders and one for folders reached
// through links, and a set of keys of the folders already entered, which stops cycles. The first
// thing that cannot be copied ends the walk with a refusal, and the items gathered so far are
// dropped.
bool HasModuleEnding(const fs::path& path) {
  std::string ending = path.extension().string();
  std::ranges::transform(ending, ending.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ending == ".ccs";
}

bool IsCcscriptName(const fs::path& name) {
#ifdef _WIN32
  std::string lowered = name.string();
  std::ranges::transform(lowered, lowered.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lowered == "ccscript";
#else
  return name == "ccscript";
#endif
}

// The empty path stands for the project itself and has no first part, so it must be ruled out
// before begin() is dereferenced.
bool UnderCcscript(const fs::path& relative) {
  return !relative.empty() && IsCcscriptName(*relative.begin());
}

std::size_t PartCount(const fs::path& relative) {
  return static_cast<std::size_t>(std::distance(relative.begin(), relative.end()));
}

// A folder as its device knows it where that can be asked, else its path
// spelled out.
using FolderKey = std::variant<std::pair<std::uint64_t, std::uint64_t>, fs::path>;

// Two paths to one folder give the same key when the device can identify it, which is how a folder
// reached by a link is recognised.
FolderKey KeyOf(const fs::path& path) {
  if (const auto identity = gametext::IdentityOfPath(path)) {
    return std::pair{identity->device, identity->file};
  }
  return SameFileKey(path);
}

}  // namespace

// Exactly two parts means directly in ccscript: "ccscript/a.CCS" passes, "ccscript/sub/a.ccs" has
// three and does not. Only the path is looked at, so a folder named like a module would pass too;
// WalkProject asks this for regular files only.
bool IsCompiledModulePath(const std::filesystem::path& relative) {
  return UnderCcscript(relative) && PartCount(relative) == 2 && HasModuleEnding(relative);
}

bool IsCcscriptFolderPath(const std::filesystem::path& relative) {
  return UnderCcscript(relative) && PartCount(relative) == 1;
}

bool IsModuleNotCompiledPath(const std::filesystem::path& relative) {
  return UnderCcscript(relative) && PartCount(relative) > 2 && HasModuleEnding(relative);
}

std::variant<ProjectContents, ProjectWalkRefusal> WalkProject(const std::filesystem::path& project,
                                                              const FolderLister& listFolder) {
  std::error_code error;
  if (!fs::is_regular_file(project / "Project.snake", error)) {
    return Refusal{Refusal::Kind::kNotAProject, project};
  }
  ProjectContents contents;
  // The project's own key goes in first, so a link back to the project is reported and not walked
  // again.
  std::set<FolderKey> walked{KeyOf(project)};
  std::deque<fs::path> folders{fs::path()};  // relative to `project`
  std::deque<fs::path> linkedFolders;
  while (!folders.empty() || !linkedFolders.empty()) {
    // A linked folder is taken only when no plain folder waits. Plain folders found inside it join
    // `folders` and are finished before the next link.
    const bool linked = folders.empty();
    std::deque<fs::path>& next = linked ? linkedFolders : folders;
    const fs::path relative = std::move(next.front());
    next.pop_front();
    const fs::path here = relative.empty() ? project : project / relative;
    // Linked folders are checked here, when their turn comes, and not when found. If "a" links to
    // the plain folder "b", "a" is listed first, yet "b" is walked under its own name and "a" is
    // reported as entered before.
    if (linked && !walked.insert(KeyOf(here)).second) {
      contents.foldersEnteredBefore.push_back(relative);
      continue;
    }
    if (!relative.empty()) {
      contents.items.push_back({ProjectItem::Kind::kFolder, relative, here});
    }
    FolderListing listing = listFolder(here);
    auto* paths = std::get_if<std::vector<fs::path>>(&listing);
    if (paths == nullptr) {
      return Refusal{Refusal::Kind::kUnreadableFolder, here};
    }
    // Sorting makes the result independent of the listing's order, including which of two links to
    // one folder gets to enter it.
    std::ranges::sort(*paths);
    for (const fs::path& path : *paths) {
      const fs::path inside = relative / path.filename();
      // symlink_status describes the entry itself and status what it leads to; both are needed to
      // tell a link from its target and to notice a target that is gone.
      const fs::file_status own = fs::symlink_status(path, error);
      const fs::file_status status = fs::status(path, error);
      if (fs::is_symlink(own) && !fs::exists(status)) {
        return Refusal{Refusal::Kind::kBrokenLink, path};
      }
      if (fs::is_directory(status)) {
        if (fs::is_symlink(own)) {
          linkedFolders.push_back(inside);
        } else if (walked.insert(KeyOf(path)).second) {
          folders.push_back(inside);
        } else {
          contents.foldersEnteredBefore.push_back(inside);
        }
      } else if (fs::is_regular_file(status)) {
        contents.items.push_back({IsCompiledModulePath(inside) ? ProjectItem::Kind::kCompiledModule
                                                               : ProjectItem::Kind::kFile,
                                  inside, path});
      } else {
        return Refusal{Refusal::Kind::kSpecialFile, path};
      }
    }
  }
  // A folder's path sorts before what it holds, so making them in this
  // order makes each folder before its files.
  std::ranges::sort(contents.items, [](const ProjectItem& a, const ProjectItem& b) {
    // Whole strings are compared, so "a-b" falls between "a" and "a/x"; a folder still precedes
    // its contents because its path is a prefix of theirs.
    return a.relative.generic_string() < b.relative.generic_string();
  });
  return contents;
}

// The path is the project folder itself for kNotAProject, and may be that for kUnreadableFolder
// too; otherwise it is the entry that stopped the walk.
std::string ProjectWalkMessage(const ProjectWalkRefusal& refusal) {
  const std::string name = housewords::FileNameWords(refusal.path);
  switch (refusal.kind) {
    case Refusal::Kind::kNotAProject:
      return name + " is not a CoilSnake project: it holds no Project.snake.";
    case Refusal::Kind::kSpecialFile:
      return name +
             " is not a file or a folder (a device, a socket or a pipe), and cannot be copied.";
    case Refusal::Kind::kBrokenLink:
      return name + " is a link to nothing, and cannot be copied.";
    case Refusal::Kind::kUnreadableFolder:
      return name + ": the folder could not be listed.";
  }
  return {};
}

}  // namespace scriptjobs
