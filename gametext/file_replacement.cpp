// SPDX-License-Identifier: GPL-3.0-or-later
#include "gametext/file_replacement.h"

#include <cerrno>
#include <string>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include "platform/windows_api.h"
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace gametext {
namespace {

namespace fs = std::filesystem;

// As many links as the system itself follows before it calls it a loop.
constexpr int kMostLinks = 40;

// The number keeps FileError's default source, the system, so texts for the user may show it.
FileError ErrorOf(const std::error_code& error) {
  return FileError(error.value(), error.message());
}

FileError ReadOnly() {
  return FileLayerError(kReadOnlyFileError, "the file is read-only, so it is not replaced");
}

FileError ManyNames(std::uintmax_t names) {
  return FileLayerError(
      kManyNamesFileError,
      "the file has " + std::to_string(names) +
          " names (hard links), and the others would keep the old bytes, so it is "
          "not replaced");
}

#ifndef _WIN32
// The effective group is asked first because POSIX leaves open whether getgroups lists it.
bool InGroup(gid_t group) {
  if (getegid() == group) {
    return true;
  }
  // A size of zero writes nothing and returns how many groups there are, which sizes the vector.
  const int count = getgroups(0, nullptr);
  if (count <= 0) {
    return false;
  }
  std::vector<gid_t> groups(static_cast<std::size_t>(count));
  const int got = getgroups(count, groups.data());
  // If the second call fails, `got` is -1, the loop does not run and the answer is no.
  for (int i = 0; i < got; ++i) {
    if (groups[static_cast<std::size_t>(i)] == group) {
      return true;
    }
  }
  return false;
}

// The first class that matches decides alone, as in the system's own check: with mode 0464 the
// owner is refused although the group may write.
bool UserClassMayWrite(const struct stat& status) {
  if (geteuid() == 0 && geteuid() != status.st_uid) {
    return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
  }
  if (geteuid() == status.st_uid) {
    return (status.st_mode & S_IWUSR) != 0;
  }
  if (InGroup(status.st_gid)) {
    return (status.st_mode & S_IWGRP) != 0;
  }
  return (status.st_mode & S_IWOTH) != 0;
}
#endif

}  // namespace

std::variant<Replacement, FileError> PrepareReplacement(const std::filesystem::path& given) {
  fs::path target = given;
  for (int links = 0;; ++links) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(target, error);
    // A missing name may set `error` too, but it ends the loop below instead, since a file may
    // still be created there.
    if (error && status.type() != fs::file_type::not_found) {
      return ErrorOf(error);
    }
    if (status.type() != fs::file_type::symlink) {
      break;
    }
    // Checked only when the name is still a link: 40 links in a row are followed, and a 41st gives
    // ELOOP.
    if (links == kMostLinks) {
      return FileError(ELOOP,
                       std::make_error_code(std::errc::too_many_symbolic_link_levels).message());
    }
    const fs::path leadsTo = fs::read_symlink(target, error);
    if (error) {
      return ErrorOf(error);
    }
    // A relative link counts from the folder that holds it: /a/b/link leading to ../c becomes
    // /a/b/../c.
    target = leadsTo.is_absolute() ? leadsTo : target.parent_path() / leadsTo;
  }
#ifdef _WIN32
  // The attributes and the count of names, as the file system keeps them:
  // the C runtime's stat gives every file one name.
  const HANDLE handle =
      CreateFileW(target.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD cause = GetLastError();
    if (cause == ERROR_FILE_NOT_FOUND || cause == ERROR_PATH_NOT_FOUND) {
      return Replacement{target, std::nullopt};
    }
    // The number is an errno value like those elsewhere, while the words come from the Windows
    // error code.
    return FileError(EACCES, std::system_category().message(static_cast<int>(cause)));
  }
  BY_HANDLE_FILE_INFORMATION information;
  const BOOL asked = GetFileInformationByHandle(handle, &information);
  // Read before CloseHandle, which may overwrite the thread's last error.
  const DWORD cause = GetLastError();
  CloseHandle(handle);
  if (asked == 0) {
    return FileError(EIO, std::system_category().message(static_cast<int>(cause)));
  }
  if ((information.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0) {
    return ReadOnly();
  }
  if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
      information.nNumberOfLinks > 1) {
    return ManyNames(information.nNumberOfLinks);
  }
  return Replacement{target, std::nullopt};
#else
  struct stat status {};
  if (lstat(target.c_str(), &status) != 0) {
    // Also reached by a link that leads nowhere: `target` is then the missing name it leads to,
    // and the link stays.
    if (errno == ENOENT) {
      return Replacement{target, std::nullopt};
    }
    return SystemError(errno);
  }
  if (!UserClassMayWrite(status)) {
    return ReadOnly();
  }
  // Only regular files count here, because a directory commonly has several links of its own.
  if (S_ISREG(status.st_mode) && status.st_nlink > 1) {
    return ManyNames(status.st_nlink);
  }
  // The mask drops the file type and keeps the permission, set-ID and sticky bits: 0100644 becomes
  // 0644.
  return Replacement{target, KeptAttributes{static_cast<std::uint32_t>(status.st_mode & 07777),
                                            static_cast<std::uint64_t>(status.st_uid),
                                            static_cast<std::uint64_t>(status.st_gid)}};
#endif
}

std::optional<FileError> KeepAttributes(const std::filesystem::path& file,
                                        const KeptAttributes& kept) {
#ifdef _WIN32
  (void)file;
  (void)kept;
  return std::nullopt;
#else
  // Both changes go through one descriptor, so they reach the same file even if its name changes
  // meanwhile; O_NOFOLLOW makes the open fail on a link.
  const int descriptor = open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (descriptor < 0) {
    return SystemError(errno);
  }
  // Held rather than returned at once, so that every path past the open reaches close.
  std::optional<FileError> failure;
  const auto owner = static_cast<uid_t>(kept.owner);
  const auto group = static_cast<gid_t>(kept.group);
  if (fchown(descriptor, owner, group) != 0) {
    // Only root may give a file away; anyone may keep a group they are in.
    if (errno != EPERM ||
        (fchown(descriptor, static_cast<uid_t>(-1), group) != 0 && errno != EPERM)) {
      // When the second fchown ran, errno is that call's; an owner of -1 there leaves the owner as
      // it is.
      failure = SystemError(errno);
    }
  }
  // After the owner, which clears the set-user-ID and set-group-ID bits.
  if (!failure && fchmod(descriptor, static_cast<mode_t>(kept.permissions)) != 0) {
    failure = SystemError(errno);
  }
  close(descriptor);
  return failure;
#endif
}

}  // namespace gametext
