// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <functional>
#include <optional>

#include "gametext/file_error.h"

namespace gametext {

// Flushes `folder`'s own entries to the device, so that a file just created
// or renamed in it is still found under its name after a power cut: flushing
// the file itself saves its bytes, not its name. An empty path is the current
// folder. Returns the failure, if any. A file system that cannot flush a
// folder has nothing waiting in one, and Windows keeps names in the file
// system's own journal, so neither is a failure.
std::optional<FileError> SyncFolder(const std::filesystem::path& folder);

// Flushes a folder as SyncFolder does; a seam for tests, which see when it
// is done and may make it fail.
using FolderSyncer = std::function<std::optional<FileError>(const std::filesystem::path& folder)>;

}  // namespace gametext
