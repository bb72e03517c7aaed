// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <functional>
#include <system_error>
#include <variant>
#include <vector>

namespace scriptjobs {

// The paths of what one folder holds, in no order, or the system's error
// when the folder cannot be listed. The walk takes it as a parameter, so that
// a test can make one folder unreadable even to root, whom permission bits do
// not stop.
using FolderListing = std::variant<std::vector<std::filesystem::path>, std::error_code>;
using FolderLister = std::function<FolderListing(const std::filesystem::path&)>;

// Lists the folder on disk.
FolderListing ListFolderOnDisk(const std::filesystem::path& folder);

}  // namespace scriptjobs
