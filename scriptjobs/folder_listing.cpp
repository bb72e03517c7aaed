// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptjobs/folder_listing.h"

namespace scriptjobs {

// Lists one folder without descending, using the error_code overloads; an error on opening or
// stepping discards the paths gathered and is returned instead.
FolderListing ListFolderOnDisk(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> paths;
  std::error_code error;
  std::filesystem::directory_iterator entry(folder, error);
  for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
    paths.push_back(entry->path());
  }
  if (error) {
    return error;
  }
  return paths;
}

}  // namespace scriptjobs
