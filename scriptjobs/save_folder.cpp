// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptjobs/save_folder.h"

#include <algorithm>

namespace scriptjobs {

namespace fs = std::filesystem;

SaveFolderState LookAtSaveFolder(const std::filesystem::path& folder,
                                 const FolderLister& listFolder) {
  const fs::path named = folder.has_filename() ? folder : folder.parent_path();
  std::error_code error;
  const fs::file_status status = fs::status(named, error);
  if (!fs::exists(status)) {
    // Only the last folder is made: a parent that is missing is more likely
    // a slip of the typing than a wish for a tree of new folders.
    const fs::path parent = named.has_parent_path() ? named.parent_path() : fs::path(".");
    if (!fs::is_directory(fs::status(parent, error))) {
      return SaveFolderRefused{SaveFolderRefused::Kind::kNoParentFolder, parent, {}};
    }
    return SaveFolderIsNew{};
  }
  if (!fs::is_directory(status)) {
    return SaveFolderRefused{SaveFolderRefused::Kind::kNotAFolder, named, {}};
  }
  FolderListing listing = listFolder(named);
  if (const auto* failed = std::get_if<std::error_code>(&listing)) {
    return SaveFolderRefused{SaveFolderRefused::Kind::kUnlisted, named, *failed};
  }
  auto& paths = std::get<std::vector<fs::path>>(listing);
  if (paths.empty()) {
    return SaveFolderIsEmpty{};
  }
  SaveFolderHolds holds;
  for (const fs::path& path : paths) {
    holds.names.push_back(path.filename());
    if (fs::is_directory(fs::status(path, error))) {
      ++holds.folders;
    }
  }
  std::ranges::sort(holds.names);
  return holds;
}

}  // namespace scriptjobs
