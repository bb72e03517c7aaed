// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <variant>

#include "gametext/file_error.h"

namespace gametext {

// What a new file takes over from the file it replaces: the permission bits,
// the owner and the group. Windows keeps none of them: a file there gets the
// folder's access rules, and a read-only one is never replaced.
struct KeptAttributes {
  std::uint32_t permissions;
  std::uint64_t owner;
  std::uint64_t group;
  friend bool operator==(const KeptAttributes&, const KeptAttributes&) = default;
};

// Where the new file goes to replace a file: the file a symbolic link leads
// to, so that the link stays a link, and what it keeps of the old file
// (nothing when no file stands there yet).
struct Replacement {
  std::filesystem::path target;
  std::optional<KeptAttributes> kept;
  friend bool operator==(const Replacement&, const Replacement&) = default;
};

// Our own numbers of the refusals, as a failure of the file layer on `given`
// (FileLayerError; each is the system's number nearest to it): a file
// without a write bit for the user's class (the owner's bits for its owner,
// the group's for its group, the others' for the rest: never access(2),
// which lets root write anything), and a file with
// more than one name, whose other names would keep the old bytes. Root,
// whom the bits of others do not stop, is refused only a file that no class
// may write.
inline constexpr int kReadOnlyFileError = EACCES;
inline constexpr int kManyNamesFileError = EMLINK;

// Follows the links from `given` and asks whether the file there may be
// replaced; a name that leads to no file may be written. A link loop, or a
// file that cannot be asked, is the system's error.
std::variant<Replacement, FileError> PrepareReplacement(const std::filesystem::path& given);

// Gives the new file at `file` what it keeps: the owner and group as far as
// the process may set them (a user who is not root keeps at least the
// group where it belongs to it), then the permission bits. It never follows
// a link at `file`.
std::optional<FileError> KeepAttributes(const std::filesystem::path& file,
                                        const KeptAttributes& kept);

}  // namespace gametext
