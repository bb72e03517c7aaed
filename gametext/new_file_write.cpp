// SPDX-License-Identifier: GPL-3.0-or-later
#include "gametext/new_file_write.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <memory>
#include <random>
#include <system_error>
#include <utility>
#include <vector>

#include "gametext/file_identity.h"
#include "gametext/folder_sync.h"

namespace gametext {
namespace {

// Large files go down in blocks, as any large write does, so a disk that
// fills part way shows as a failed write with part of the file on it.
constexpr std::size_t kWriteBlock = 1 << 16;

using Step = NewFileFailed::Step;

// Removes what was written beside, but only while its name still names the
// file we created; gives the name when it stays on disk.
std::optional<std::filesystem::path> RemoveBeside(const std::filesystem::path& beside,
                                                  const std::optional<FileIdentity>& created,
                                                  const FileRemover& remove) {
  if (created && IdentityOfPath(beside) != created) {
    return std::nullopt;
  }
  if (remove(beside)) {
    return beside;
  }
  return std::nullopt;
}

}  // namespace

BesideNames TemporaryNamesBeside(const std::filesystem::path& file) {
  // Enough tries that only a folder that refuses every name runs out.
  constexpr std::size_t kTries = 100;
  constexpr std::size_t kRandomLetters = 12;
  return {[file](std::size_t) {
            static constexpr std::string_view kLetters =
                "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
            std::random_device random;
            std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
            std::string suffix = ".new-";
            for (std::size_t i = 0; i < kRandomLetters; ++i) {
              suffix += kLetters[pick(random)];
            }
            std::filesystem::path name = file;
            name += suffix;
            return name;
          },
          kTries};
}

std::error_code RemoveFile(const std::filesystem::path& file) {
  std::error_code failure;
  std::filesystem::remove(file, failure);
  return failure;
}

NewFileOutcome WriteNewFile(std::span<const std::uint8_t> bytes, const BesideNames& beside,
                            const std::optional<std::filesystem::path>& target,
                            const ByteFileOpener& open, const FileRemover& remove,
                            const NewFileWriting& writing) {
  if (writing.stop && writing.stop()) {
    return NewFileFailed{Step::kStopped, target.value_or(std::filesystem::path()), std::nullopt,
                         std::nullopt};
  }
  std::filesystem::path name;
  std::unique_ptr<ByteFile> file;
  for (std::size_t n = 0; n < beside.names && !file; ++n) {
    name = beside.name(n);
    try {
      file = open(name, OpenMode::kCreateNew);
    } catch (const FileError& error) {
      if (error.Number() != EEXIST || n + 1 == beside.names) {
        return NewFileFailed{Step::kCreate, name, error, std::nullopt};
      }
    }
  }
  const std::optional<FileIdentity> created = file->Identity();
  const auto failed = [&](Step step, const std::filesystem::path& what,
                          std::optional<FileError> error) {
    return NewFileFailed{step, what, std::move(error), RemoveBeside(name, created, remove)};
  };
  if (writing.kept) {
    // Before the bytes: a file kept from others must never be readable by
    // them, not even while it is written.
    if (auto failure = KeepAttributes(name, *writing.kept)) {
      file.reset();
      return failed(Step::kWrite, name, std::move(*failure));
    }
  }
  try {
    for (std::size_t at = 0; at < bytes.size(); at += kWriteBlock) {
      if (writing.stop && writing.stop()) {
        file.reset();
        return failed(Step::kStopped, name, std::nullopt);
      }
      file->Write(bytes.subspan(at, std::min(kWriteBlock, bytes.size() - at)));
    }
    file->Flush();
    file->Close();
  } catch (const FileError& error) {
    // Closed first: a file still open cannot be removed everywhere.
    file.reset();
    return failed(Step::kWrite, name, error);
  }
  file.reset();

  try {
    const std::vector<std::uint8_t> written = ReadFileBytes(name, open);
    if (!std::equal(written.begin(), written.end(), bytes.begin(), bytes.end())) {
      return failed(Step::kCheck, name, std::nullopt);
    }
  } catch (const FileError& error) {
    return failed(Step::kCheck, name, error);
  }

  std::filesystem::path placed = name;
  if (target) {
    std::error_code renamed;
    std::filesystem::rename(name, *target, renamed);
    if (renamed) {
      return failed(Step::kPlace, *target, FileError(renamed.value(), renamed.message()));
    }
    placed = *target;
  }
  // The new name must outlive a power cut as the new bytes do. A file not
  // yet in place is no file to go on with; one in place stays.
  if (auto failure = SyncFolder(placed.parent_path())) {
    if (target) {
      return NewFileFailed{Step::kSyncFolder, placed.parent_path(), std::move(*failure),
                           std::nullopt};
    }
    return failed(Step::kSyncFolder, placed.parent_path(), std::move(*failure));
  }
  return NewFileWritten{placed};
}

NewFileOutcome ReplaceFile(std::span<const std::uint8_t> bytes, const std::filesystem::path& target,
                           const ByteFileOpener& open, const FileRemover& remove,
                           const StopAsked& stop) {
  auto prepared = PrepareReplacement(target);
  if (auto* refusal = std::get_if<FileError>(&prepared)) {
    return NewFileFailed{Step::kRefused, target, std::move(*refusal), std::nullopt};
  }
  const Replacement& replacement = std::get<Replacement>(prepared);
  NewFileOutcome outcome = WriteNewFile(bytes, TemporaryNamesBeside(replacement.target),
                                        replacement.target, open, remove, {replacement.kept, stop});
  if (auto* failure = std::get_if<NewFileFailed>(&outcome)) {
    if (failure->step != Step::kSyncFolder) {
      failure->file = target;
    }
    return outcome;
  }
  return NewFileWritten{target};
}

}  // namespace gametext
