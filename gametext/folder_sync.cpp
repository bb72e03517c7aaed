// SPDX-License-Identifier: GPL-3.0-or-later
#include "gametext/folder_sync.h"

#include <cerrno>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace gametext {

// Opens the folder read-only, runs fsync on it and returns a failure as a value instead of
// throwing it.
std::optional<FileError> SyncFolder([[maybe_unused]] const std::filesystem::path& folder) {
#ifdef _WIN32
  return std::nullopt;
#else
  // A bare file name has an empty parent path, which open would refuse.
  const std::filesystem::path name = folder.empty() ? std::filesystem::path(".") : folder;
  const int descriptor = open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) {
    return SystemError(errno);
  }
  int result = 0;
  do {
    result = fsync(descriptor);
  } while (result != 0 && errno == EINTR);
  // Saved before close, which may overwrite errno.
  const int failure = result == 0 ? 0 : errno;
  close(descriptor);
  if (failure == 0 || failure == EINVAL || failure == EOPNOTSUPP || failure == ENOTSUP) {
    return std::nullopt;
  }
  return SystemError(failure);
#endif
}

}  // namespace gametext
