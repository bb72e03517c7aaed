// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "gametext/byte_file.h"
#include "gametext/folder_sync.h"
#include "gametext/new_file_write.h"

namespace scriptjobs {

// Every file placed.
struct FilesPlaced {};

// Targets that may not be replaced (gametext::PrepareReplacement), each with
// its refusal (kRefused, the target as given): nothing was written.
struct FilesRefused {
  std::vector<gametext::NewFileFailed> refusals;
};

// A file failed before any was renamed: nothing was replaced, and what was
// written beside was removed but for `leftBehind`.
struct FilesNotPlaced {
  gametext::NewFileFailed failure;
  std::vector<std::filesystem::path> leftBehind;
};

// A rename failed: `placed` are new, `notPlaced` as they were (their new
// bytes removed but for `leftBehind`).
struct FilesHalfPlaced {
  gametext::NewFileFailed failure;
  std::vector<std::filesystem::path> placed;
  std::vector<std::filesystem::path> notPlaced;
  std::vector<std::filesystem::path> leftBehind;
};

// The program was told to stop: `placed` are new, `notPlaced` as they were,
// and what was written beside was removed but for `leftBehind`.
struct FilesStopped {
  std::vector<std::filesystem::path> placed;
  std::vector<std::filesystem::path> notPlaced;
  std::vector<std::filesystem::path> leftBehind;
};

using FilesPlacement =
    std::variant<FilesPlaced, FilesRefused, FilesNotPlaced, FilesHalfPlaced, FilesStopped>;

// New files for `targets`, one at a time, each written, flushed and read
// back beside the file it replaces before the first is renamed over it, so
// that a failure or a stop before the renames replaces nothing and each file
// is then either all old or all new. Each target follows the rules of
// gametext::PrepareReplacement, every one checked before anything is
// written. What stands beside when the object goes is removed.
class NewFilesBeside {
 public:
  // The targets checked, or their refusals (FilesRefused).
  static std::variant<NewFilesBeside, FilesPlacement> For(
      std::vector<std::filesystem::path> targets,
      const gametext::ByteFileOpener& open = gametext::OpenByteFile,
      const gametext::FileRemover& remove = gametext::RemoveFile,
      const gametext::StopAsked& stop = {},
      const gametext::FolderSyncer& syncFolder = gametext::SyncFolder);

  NewFilesBeside(NewFilesBeside&&) = default;
  NewFilesBeside& operator=(NewFilesBeside&&) = delete;
  ~NewFilesBeside();

  // Writes the next target's file beside it, making the folders it needs
  // first. A failure or a stop removes every file written beside and is the
  // outcome; nothing more may be added then.
  std::optional<FilesPlacement> Add(std::string_view bytes);

  // Removes every file written beside, and the folders made for them while
  // they are empty: nothing is replaced. Gives the files whose removal
  // failed.
  std::vector<std::filesystem::path> Abandon();

  // Renames every file written over its target, once every target has one,
  // then flushes each folder they are in, so that the new names last.
  FilesPlacement PlaceAll();

 private:
  NewFilesBeside(std::vector<std::filesystem::path> targets,
                 std::vector<gametext::Replacement> replacements, gametext::ByteFileOpener open,
                 gametext::FileRemover remove, gametext::StopAsked stop,
                 gametext::FolderSyncer syncFolder);
  void RemoveFrom(std::size_t from, std::vector<std::filesystem::path>& leftBehind);
  bool StopAsked() const { return stop_ && stop_(); }

  std::vector<std::filesystem::path> targets_;
  std::vector<gametext::Replacement> replacements_;
  std::vector<std::filesystem::path> beside_;
  std::vector<std::filesystem::path> foldersMade_;  // outermost first
  gametext::ByteFileOpener open_;
  gametext::FileRemover remove_;
  gametext::StopAsked stop_;
  gametext::FolderSyncer syncFolder_;
};

// Every file written as NewFilesBeside does, all in memory at once.
FilesPlacement PlaceNewFiles(const std::vector<std::filesystem::path>& targets,
                             const std::vector<std::string>& contents,
                             const gametext::ByteFileOpener& open = gametext::OpenByteFile,
                             const gametext::FileRemover& remove = gametext::RemoveFile,
                             const gametext::StopAsked& stop = {});

// The outcome as the programs say it, one sentence a line, without their
// name; nothing for FilesPlaced. A stop names up to 20 files replaced
// and 20 not, then says how many there are.
std::vector<std::string> PlacementMessages(const FilesPlacement& placement);

}  // namespace scriptjobs
