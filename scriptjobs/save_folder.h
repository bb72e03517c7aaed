// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <filesystem>
#include <system_error>
#include <variant>
#include <vector>

#include "scriptjobs/folder_listing.h"

namespace scriptjobs {

// The folder chosen to save the compressed modules in, as it is before
// anything is saved.

// It does not exist yet, but the folder it would be made in does: the save
// makes it, and nothing above it.
struct SaveFolderIsNew {
  friend bool operator==(const SaveFolderIsNew&, const SaveFolderIsNew&) = default;
};

// It exists and holds nothing.
struct SaveFolderIsEmpty {
  friend bool operator==(const SaveFolderIsEmpty&, const SaveFolderIsEmpty&) = default;
};

// It exists and holds these, by name, in name order; `folders` of them are
// folders, the rest files of any kind.
struct SaveFolderHolds {
  std::vector<std::filesystem::path> names;
  std::size_t folders = 0;
  friend bool operator==(const SaveFolderHolds&, const SaveFolderHolds&) = default;
};

// Nothing can be saved in it.
struct SaveFolderRefused {
  enum class Kind {
    kNotAFolder,      // `path` is a file
    kNoParentFolder,  // `path` is the folder it would be made in, which is no folder
    kUnlisted,        // `path` could not be listed, for `error`
  };
  Kind kind;
  std::filesystem::path path;
  std::error_code error;
  friend bool operator==(const SaveFolderRefused&, const SaveFolderRefused&) = default;
};

using SaveFolderState =
    std::variant<SaveFolderIsNew, SaveFolderIsEmpty, SaveFolderHolds, SaveFolderRefused>;

// Looks at `folder` (a trailing separator or not) without changing anything.
// A folder reached through a link counts as the folder it leads to.
SaveFolderState LookAtSaveFolder(const std::filesystem::path& folder,
                                 const FolderLister& listFolder = ListFolderOnDisk);

}  // namespace scriptjobs
