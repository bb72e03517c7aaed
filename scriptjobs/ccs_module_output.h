// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "gametext/byte_file.h"
#include "gametext/new_file_write.h"
#include "scriptjobs/ccs_module_files.h"

namespace scriptjobs {

// Where rewritten modules go: one path for each module, in its order.
struct CcsOutputClash {
  enum class Kind {
    kTwoModulesOnePath,  // two modules would be written to `output`
    kOntoAGivenModule,   // `output` is one of the modules read
  };
  Kind kind;
  std::filesystem::path output;

  friend bool operator==(const CcsOutputClash&, const CcsOutputClash&) = default;
};

// Each module's path under `folder`: its path relative to where it was found.
std::variant<std::vector<std::filesystem::path>, CcsOutputClash> CcsOutputPaths(
    const std::vector<CcsModuleFile>& modules, const std::filesystem::path& folder);

std::string CcsOutputClashMessage(const CcsOutputClash& clash);

// Every file placed.
struct CcsFilesPlaced {};

// A file failed before any was renamed: nothing was replaced, and what was
// written beside was removed but for `leftBehind`.
struct CcsFilesNotPlaced {
  gametext::NewFileFailed failure;
  std::vector<std::filesystem::path> leftBehind;
};

// A rename failed: `placed` are new, `notPlaced` as they were (their new
// bytes removed but for `leftBehind`).
struct CcsFilesHalfPlaced {
  gametext::NewFileFailed failure;
  std::vector<std::filesystem::path> placed;
  std::vector<std::filesystem::path> notPlaced;
  std::vector<std::filesystem::path> leftBehind;
};

using CcsPlacement = std::variant<CcsFilesPlaced, CcsFilesNotPlaced, CcsFilesHalfPlaced>;

// Writes `contents[i]` to `targets[i]`, every file written, flushed and read
// back beside its target before the first is renamed over it, so that a
// failure before the renames replaces nothing and each file is then either
// all old or all new. Folders a target needs are made first.
CcsPlacement PlaceNewFiles(const std::vector<std::filesystem::path>& targets,
                           const std::vector<std::string>& contents,
                           const gametext::ByteFileOpener& open = gametext::OpenByteFile,
                           const gametext::FileRemover& remove = gametext::RemoveFile);

// The outcome as the programs say it, one sentence a line, without their
// name; nothing for CcsFilesPlaced.
std::vector<std::string> CcsPlacementMessages(const CcsPlacement& placement);

}  // namespace scriptjobs
