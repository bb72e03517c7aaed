// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace gametext {

// A file as its device knows it (device and inode, or on Windows the volume
// and file index): two names of one file share it, and a file put in another's
// place under its name does not.
struct FileIdentity {
  std::uint64_t device;
  std::uint64_t file;

  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The identity of the file that `path` names now, or nothing when it names
// none or cannot be asked.
std::optional<FileIdentity> IdentityOfPath(const std::filesystem::path& path);

}  // namespace gametext
