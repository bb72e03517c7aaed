// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <variant>
#include <vector>

namespace scriptwindow {

// A file given on the command line and its size as the system reports it,
// or a folder, or a name that nothing has.
struct GivenFile {
  std::filesystem::path path;
  std::uint64_t size;
  bool folder = false;
  bool missing = false;
};

// What the files given on the command line open as: the image, when one was
// given, and the scripts or the CCScript modules (.ccs files, and folders of
// them or projects) in the order given.
struct OpenedFiles {
  std::optional<std::filesystem::path> image;
  std::vector<std::filesystem::path> scripts;
  std::vector<std::filesystem::path> modules;

  friend bool operator==(const OpenedFiles&, const OpenedFiles&) = default;
};

// Two of the files have the size of an image, and which one is meant is not
// for us to guess: the first two such, in the order given.
struct TwoImagesGiven {
  std::filesystem::path first;
  std::filesystem::path second;

  friend bool operator==(const TwoImagesGiven&, const TwoImagesGiven&) = default;
};

// Scripts and modules given together: the window works on one or the other.
// The first of each.
struct ScriptsAndModulesGiven {
  std::filesystem::path script;
  std::filesystem::path module;

  friend bool operator==(const ScriptsAndModulesGiven&, const ScriptsAndModulesGiven&) = default;
};

// A name given that no file or folder has: whether it was meant as the image,
// a script or a module cannot be told, so it is named as missing, the first
// such.
struct MissingFileGiven {
  std::filesystem::path path;

  friend bool operator==(const MissingFileGiven&, const MissingFileGiven&) = default;
};

// Sorts the files given on the command line, chosen in the open dialog or
// dropped, without saying which is which. Picks the image: the one whose size
// tells an image's form (gametext::FormToldBySize: whole 32 KiB banks, with or
// without the copier header); every other file is a script. No image is fine,
// two are refused. A folder or a .ccs file is a module path, and scripts with
// modules are refused. A missing name is refused before any of this.
std::variant<OpenedFiles, TwoImagesGiven, ScriptsAndModulesGiven, MissingFileGiven> SortGivenFiles(
    const std::vector<GivenFile>& files);

}  // namespace scriptwindow
