// SPDX-License-Identifier: GPL-3.0-or-later
#include "tableeditor/apply_edits.h"

#include <memory>
#include <utility>

#include "housewords/file_words.h"
#include "tableeditor/save_refusal.h"
#include "tableeditor/write_words.h"

namespace tableeditor {
namespace {

// After a checked write, the image is closed; a failed write is the outcome
// as it is.
struct AfterWrites {
  gametext::ByteFile& image;
  // The caller's own object, moved from on success, so a visitor serves one outcome.
  EditsApplied& applied;

  // Also the end of a dry run and of a batch without writes. A failed close is returned in place
  // of `applied`, though the entries may already be in the image.
  ApplyEditsOutcome operator()(AllWritten) const {
    try {
      image.Close();
    } catch (const gametext::FileError& error) {
      return ImageFailed{ImageFailed::Step::kClose, error};
    }
    return std::move(applied);
  }
  // Takes every outcome but AllWritten, for which the overload above wins as the non-template.
  // Close is not called, so no second error can replace the one reported.
  template <typename Failure>
  ApplyEditsOutcome operator()(Failure&& failure) const {
    return std::forward<Failure>(failure);
  }
};

}  // namespace

ApplyEditsOutcome ApplyEdits(const std::filesystem::path& image,
                             const std::vector<EntryEdit>& edits, bool dryRun,
                             const ApplyChecks& checks, const gametext::ByteFileOpener& open) {
  std::unique_ptr<gametext::ByteFile> file;
  try {
    file = open(image, dryRun ? gametext::OpenMode::kRead : gametext::OpenMode::kReadWrite);
  } catch (const gametext::FileError& error) {
    return ImageFailed{ImageFailed::Step::kOpen, error};
  }
  // The checks run outside the try blocks: a FileError thrown by one reaches the caller instead of
  // becoming ImageFailed.
  if (checks.beforeRead && !checks.beforeRead(*file)) {
    return ApplyHeld{};
  }
  DictionaryInImage dictionary;
  try {
    dictionary = ReadDictionaryInImage(*file);
  } catch (const gametext::FileError& error) {
    return ImageFailed{ImageFailed::Step::kRead, error};
  }
  if (checks.afterRead && !checks.afterRead(dictionary)) {
    return ApplyHeld{};
  }
  BatchPlan plan = PlanBatch(edits, dictionary.table, dictionary.entries);
  if (auto* refused = std::get_if<std::vector<RefusedEdit>>(&plan)) {
    return EditsRefused{std::move(*refused)};
  }
  // The table is copied, not moved, because WriteAndReadBack still needs it to compare what it
  // reads back.
  EditsApplied applied{dictionary.table, std::move(std::get<std::vector<EntryWrite>>(plan))};
  if (checks.beforeWrite && !checks.beforeWrite(applied.writes)) {
    return ApplyHeld{};
  }
  // With no writes this also skips the check of the image's name, so a batch that changes nothing
  // is not refused as ImageReplaced.
  if (dryRun || applied.writes.empty()) {
    return AfterWrites{*file, applied}(AllWritten{});
  }
  // WriteAndReadBack has returned before the visitor runs, so `applied.writes` is still whole
  // while it is written from.
  return std::visit(AfterWrites{*file, applied},
                    WriteAndReadBack(*file, image, dictionary.table, applied.writes));
}

std::vector<std::string> ApplyFailureWords::operator()(const ImageFailed& failed) const {
  std::vector<std::string> lines{housewords::FileFailureWords(image, failed.error)};
  // Not said for kClose, where the writes may already be done.
  if (failed.step == ImageFailed::Step::kRead) {
    lines.push_back(kNothingWritten);
  }
  return lines;
}

std::vector<std::string> ApplyFailureWords::operator()(const ImageReplaced& refused) const {
  return {OneLine(RefusalSentences(refused, EntryCodeForm::kNotation))};
}

std::vector<std::string> ApplyFailureWords::operator()(
    const ImageReplacedWhileWriting& replaced) const {
  return {OneLine(ReplacedWhileWritingSentences(replaced, EntryCodeForm::kNotation))};
}

std::vector<std::string> ApplyFailureWords::operator()(const WritesUndone& undone) const {
  return {FaultWords(undone.fault), UndoneMessage(undone)};
}

std::vector<std::string> ApplyFailureWords::operator()(const WritesHalfUndone& halfUndone) const {
  std::vector<std::string> lines{FaultWords(halfUndone.fault)};
  // Empty when the old bytes went back without an error but the dictionary still reads otherwise;
  // the answer then has two lines, not three.
  if (halfUndone.undoError) {
    lines.push_back(housewords::FileFailureWords(image, *halfUndone.undoError));
  }
  lines.push_back(HalfUndoneMessage(halfUndone));
  return lines;
}

std::vector<std::string> ApplyFailureWords::operator()(const ReadBackFailed& failed) const {
  return {housewords::FileFailureWords(image, failed.error), ReadBackFailedMessage(failed.written)};
}

std::string ApplyFailureWords::FaultWords(const WriteFault& fault) const {
  if (const auto* error = std::get_if<gametext::FileError>(&fault)) {
    return housewords::FileFailureWords(image, *error);
  }
  // WriteFault has two alternatives, so std::get cannot throw here.
  return NotAsWrittenMessage(std::get<NotAsWritten>(fault).entries);
}

}  // namespace tableeditor
