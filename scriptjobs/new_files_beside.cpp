// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptjobs/new_files_beside.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <map>
#include <set>
#include <span>
#include <system_error>

#include "gametext/folder_sync.h"
#include "housewords/file_words.h"

namespace scriptjobs {
namespace {

namespace fs = std::filesystem;

// At most this many names of each kind in the words of a stop.
constexpr std::size_t kNamesSaid = 20;

// With 23 files it gives 20 names and then " and 3 more"; with exactly 20 it adds nothing. An
// empty list gives empty text, where Names says "none".
std::string SomeNames(const std::vector<fs::path>& files) {
  std::string names;
  for (std::size_t i = 0; i < files.size() && i < kNamesSaid; ++i) {
    names += (names.empty() ? "" : ", ") + housewords::FileNameWords(files[i]);
  }
  if (files.size() > kNamesSaid) {
    names += " and " + std::to_string(files.size() - kNamesSaid) + " more";
  }
  return names;
}

std::string Modules(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " file" : " files");
}

// Names every file however many there are, for what the user may have to put right by hand.
std::string Names(const std::vector<fs::path>& files) {
  std::string names;
  for (const fs::path& file : files) {
    names += (names.empty() ? "" : ", ") + housewords::FileNameWords(file);
  }
  return names.empty() ? "none" : names;
}

std::string FailureWords(const gametext::NewFileFailed& failure) {
  // A failure that carries no error of its own is worded as a read-back that differed.
  const gametext::FileError error = failure.error.value_or(gametext::FileLayerError(
      gametext::kReadBackDiffersError, "the file read back other bytes than were written"));
  return housewords::FileFailureWords(failure.file, error);
}

}  // namespace

// Goes through all the targets even after one is refused, so that the user hears of every refusal
// at once. Only when none is refused do the replacements match the targets index for index, which
// Add and PlaceAll rely on.
std::variant<NewFilesBeside, FilesPlacement> NewFilesBeside::For(
    std::vector<std::filesystem::path> targets, const gametext::ByteFileOpener& open,
    const gametext::FileRemover& remove, const gametext::StopAsked& stop,
    const gametext::FolderSyncer& syncFolder) {
  std::vector<gametext::Replacement> replacements;
  FilesRefused refused;
  for (const fs::path& target : targets) {
    auto prepared = gametext::PrepareReplacement(target);
    if (auto* refusal = std::get_if<gametext::FileError>(&prepared)) {
      refused.refusals.push_back(
          {gametext::NewFileFailed::Step::kRefused, target, std::move(*refusal), std::nullopt});
      continue;
    }
    replacements.push_back(std::get<gametext::Replacement>(std::move(prepared)));
  }
  if (!refused.refusals.empty()) {
    return FilesPlacement(std::move(refused));
  }
  return NewFilesBeside(std::move(targets), std::move(replacements), open, remove, stop,
                        syncFolder);
}

NewFilesBeside::NewFilesBeside(std::vector<std::filesystem::path> targets,
                               std::vector<gametext::Replacement> replacements,
                               gametext::ByteFileOpener open, gametext::FileRemover remove,
                               gametext::StopAsked stop, gametext::FolderSyncer syncFolder)
    : targets_(std::move(targets)),
      replacements_(std::move(replacements)),
      open_(std::move(open)),
      remove_(std::move(remove)),
      stop_(std::move(stop)),
      syncFolder_(std::move(syncFolder)) {}

// Covers an owner that leaves early. After PlaceAll succeeds, or once the object is moved from,
// the lists are empty and this removes nothing.
NewFilesBeside::~NewFilesBeside() {
  Abandon();
}

// Removes the files written beside from index `from` on, and adds those that would not go to
// `leftBehind`. With five files and a rename failing at index 2, files 2, 3 and 4 are removed; 0
// and 1 already stand at their targets.
void NewFilesBeside::RemoveFrom(std::size_t from, std::vector<std::filesystem::path>& leftBehind) {
  for (std::size_t i = from; i < beside_.size(); ++i) {
    // `remove_` gives a value only when the removal failed.
    if (remove_(beside_[i])) {
      leftBehind.push_back(beside_[i]);
    }
  }
  beside_.resize(std::min(from, beside_.size()));
}

std::vector<std::filesystem::path> NewFilesBeside::Abandon() {
  std::vector<fs::path> leftBehind;
  // The files go before the folders, which can be removed only once empty.
  RemoveFrom(0, leftBehind);
  // Folders made for the new files go too, deepest first; one that holds
  // anything now is someone else's and stays.
  for (auto folder = foldersMade_.rbegin(); folder != foldersMade_.rend(); ++folder) {
    std::error_code removed;
    fs::remove(*folder, removed);
  }
  // Forgotten, so that a second call, such as the destructor's after a failed Add, does not try
  // these folders again.
  foldersMade_.clear();
  return leftBehind;
}

std::optional<FilesPlacement> NewFilesBeside::Add(std::string_view contents) {
  // The count of files written so far is the index of the next target. Contents must therefore
  // come in the order of the targets, and no more often than there are targets.
  const std::size_t i = beside_.size();
  const fs::path& target = targets_[i];
  // The file is written beside, and later renamed to, the path that PrepareReplacement gave, which
  // need not be spelled as the target is. Messages about a file keep to `target`.
  const fs::path& placeOf = replacements_[i].target;
  if (StopAsked()) {
    FilesStopped stopped{{}, targets_, Abandon()};
    return stopped;
  }
  std::error_code made;
  if (!placeOf.parent_path().empty()) {
    std::vector<fs::path> missing;
    // Collects the missing folders from the innermost out. If only `a` exists and `a/b/c` is
    // needed, `missing` is `a/b/c`, `a/b`, and is appended reversed to keep `foldersMade_`
    // outermost first. A root is its own parent, so the check inside ends the loop there.
    for (fs::path folder = placeOf.parent_path(); !folder.empty() && !fs::exists(folder, made);
         folder = folder.parent_path()) {
      missing.push_back(folder);
      if (folder == folder.parent_path()) {
        break;
      }
    }
    fs::create_directories(placeOf.parent_path(), made);
    // Recorded even when create_directories failed, since it may have made the outer folders
    // before it did; Abandon then takes those away.
    foldersMade_.insert(foldersMade_.end(), missing.rbegin(), missing.rend());
  }
  if (made) {
    FilesNotPlaced failed{{gametext::NewFileFailed::Step::kCreate, placeOf.parent_path(),
                           gametext::FileError(made.value(), made.message()), std::nullopt},
                          {}};
    failed.leftBehind = Abandon();
    return failed;
  }
  const auto bytes = std::span<const std::uint8_t>(
      reinterpret_cast<const std::uint8_t*>(contents.data()), contents.size());
  // The stop is passed on as well, so that a long write can end partway; it then comes back as a
  // failure with the step kStopped.
  gametext::NewFileOutcome outcome =
      gametext::WriteNewFile(bytes, gametext::TemporaryNamesBeside(placeOf), std::nullopt, open_,
                             remove_, {replacements_[i].kept, stop_});
  if (auto* failure = std::get_if<gametext::NewFileFailed>(&outcome)) {
    std::vector<fs::path> leftBehind;
    // The file that failed was not yet in `beside_`, so Abandon does not know it; what is left of
    // it is listed here.
    if (failure->leftBehind) {
      leftBehind.push_back(*failure->leftBehind);
    }
    for (fs::path& more : Abandon()) {
      leftBehind.push_back(std::move(more));
    }
    // A stop is no failure to the user. It is told apart before the wording of a failure is
    // prepared.
    if (failure->step == gametext::NewFileFailed::Step::kStopped) {
      return FilesStopped{{}, targets_, std::move(leftBehind)};
    }
    // The user knows the module, not the name it was written under beside.
    failure->file = target;
    return FilesNotPlaced{std::move(*failure), std::move(leftBehind)};
  }
  // Added only once the file is written whole, so `beside_` holds nothing half written.
  beside_.push_back(std::get<gametext::NewFileWritten>(outcome).file);
  return std::nullopt;
}

// Needs one successful Add for each target, as the loop runs over the targets and indexes
// `beside_`. Before the first rename nothing is replaced; after it there is no way back, and an
// early end reports which targets are new and which are old.
FilesPlacement NewFilesBeside::PlaceAll() {
  // These two split the targets at `i`, the first not yet renamed. Stopped at 2 of 5, targets 0
  // and 1 are placed and 2, 3 and 4 are not.
  const auto placedUpTo = [&](std::size_t i) {
    return std::vector<fs::path>(targets_.begin(),
                                 targets_.begin() + static_cast<std::ptrdiff_t>(i));
  };
  const auto notPlacedFrom = [&](std::size_t i) {
    return std::vector<fs::path>(targets_.begin() + static_cast<std::ptrdiff_t>(i), targets_.end());
  };
  for (std::size_t i = 0; i < targets_.size(); ++i) {
    if (StopAsked()) {
      FilesStopped stopped{placedUpTo(i), notPlacedFrom(i), {}};
      RemoveFrom(i, stopped.leftBehind);
      return stopped;
    }
    std::error_code renamed;
    // The new file stands in its target's own folder, so the rename need not cross file systems,
    // and the target's name passes from the old file to the new in one step.
    fs::rename(beside_[i], replacements_[i].target, renamed);
    if (renamed) {
      FilesHalfPlaced failed{
          {gametext::NewFileFailed::Step::kPlace, targets_[i],
           gametext::FileError(renamed.value(), renamed.message()), std::nullopt},
          placedUpTo(i),
          notPlacedFrom(i),
          {}};
      RemoveFrom(i, failed.leftBehind);
      return failed;
    }
  }
  // The files now belong to the user. With both lists empty, the destructor leaves the new files
  // and their folders alone, even if a flush below fails.
  beside_.clear();
  foldersMade_.clear();
  // The new names must outlive a power cut as the new bytes do.
  std::set<fs::path> folders;
  for (const gametext::Replacement& replacement : replacements_) {
    const fs::path& target = replacement.target;
    // A bare file name has no parent, and its folder is the current one. The set flushes a folder
    // shared by many targets once.
    folders.insert(target.parent_path().empty() ? fs::path(".") : target.parent_path());
  }
  for (const fs::path& folder : folders) {
    if (auto failure = syncFolder_(folder)) {
      // Every target is already renamed, so all are given as placed and none as not placed; the
      // failure says only that a folder's new names may not last.
      return FilesHalfPlaced{
          {gametext::NewFileFailed::Step::kSyncFolder, folder, std::move(*failure), std::nullopt},
          targets_,
          {},
          {}};
    }
  }
  return FilesPlaced{};
}

// `contents` pairs with `targets` by index and must be as long. A failed Add has already cleaned
// up, so its outcome is returned as it is.
FilesPlacement PlaceNewFiles(const std::vector<std::filesystem::path>& targets,
                             const std::vector<std::string>& contents,
                             const gametext::ByteFileOpener& open,
                             const gametext::FileRemover& remove, const gametext::StopAsked& stop) {
  auto prepared = NewFilesBeside::For(targets, open, remove, stop);
  if (auto* refused = std::get_if<FilesPlacement>(&prepared)) {
    return std::move(*refused);
  }
  NewFilesBeside& files = std::get<NewFilesBeside>(prepared);
  for (const std::string& content : contents) {
    if (auto failed = files.Add(content)) {
      return std::move(*failed);
    }
  }
  return files.PlaceAll();
}

// The first message says what happened, the following ones what became of the files, and the last,
// where there is one, which files written beside could not be removed.
std::vector<std::string> PlacementMessages(const FilesPlacement& placement) {
  std::vector<std::string> messages;
  if (const auto* refused = std::get_if<FilesRefused>(&placement)) {
    for (const gametext::NewFileFailed& refusal : refused->refusals) {
      messages.push_back(FailureWords(refusal));
    }
    messages.push_back("Nothing was replaced or written.");
  } else if (const auto* stopped = std::get_if<FilesStopped>(&placement)) {
    // With nothing placed, the stop came before the first rename took effect, and no lists of
    // files are needed.
    if (stopped->placed.empty()) {
      messages.push_back("Stopped: nothing was replaced, and what was written beside is removed.");
    } else {
      messages.push_back("Stopped while replacing: " + Modules(stopped->placed.size()) +
                         " replaced (" + SomeNames(stopped->placed) + "), " +
                         Modules(stopped->notPlaced.size()) + " left as they were (" +
                         SomeNames(stopped->notPlaced) + ").");
    }
    if (!stopped->leftBehind.empty()) {
      messages.push_back("Could not remove " + Names(stopped->leftBehind) + ".");
    }
  } else if (const auto* none = std::get_if<FilesNotPlaced>(&placement)) {
    messages.push_back(FailureWords(none->failure));
    messages.push_back("Nothing was replaced or written.");
    if (!none->leftBehind.empty()) {
      messages.push_back("Could not remove " + Names(none->leftBehind) + ".");
    }
  } else if (const auto* half = std::get_if<FilesHalfPlaced>(&placement)) {
    messages.push_back(FailureWords(half->failure));
    messages.push_back("Written: " + Names(half->placed) + ".");
    messages.push_back("Left as they were: " + Names(half->notPlaced) + ".");
    if (!half->leftBehind.empty()) {
      messages.push_back("Could not remove " + Names(half->leftBehind) + ".");
    }
  }
  return messages;
}

}  // namespace scriptjobs
