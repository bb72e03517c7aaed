// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptwindow/apply_proposal.h"

#include <memory>
#include <utility>

#include "tableeditor/entries_in_image.h"

namespace scriptwindow {
namespace {

std::optional<std::size_t> FirstDifference(const gametext::CompressionTable& now,
                                           const gametext::CompressionTable& seen) {
  for (std::size_t index = 0; index < gametext::kCompressionTableSize; ++index) {
    if (now[index] != seen[index] ||
        now.holdsUnreadableByte[index] != seen.holdsUnreadableByte[index]) {
      return index;
    }
  }
  return std::nullopt;
}

std::vector<tableeditor::EntryEdit> EditsOf(const scriptjobs::Proposal& proposal) {
  std::vector<tableeditor::EntryEdit> edits;
  for (const auto& [index, text] : proposal) {
    edits.push_back({index, index, text});
  }
  return edits;
}

// Once the writes are in and read back as written, the image is closed, so
// that a failure to close is said too; a failed write is the outcome as it is.
struct AfterWrites {
  gametext::ByteFile& image;
  ProposalApplied applied;

  ApplyOutcome operator()(tableeditor::AllWritten) {
    try {
      image.Close();
    } catch (const gametext::FileError& error) {
      return ImageFailed{ImageFailed::Step::kClose, error};
    }
    return std::move(applied);
  }
  template <typename Failure>
  ApplyOutcome operator()(Failure&& failure) {
    return std::forward<Failure>(failure);
  }
};

}  // namespace

ApplyOutcome ApplyProposal(const ApplyRequest& request, const gametext::ByteFileOpener& open) {
  std::unique_ptr<gametext::ByteFile> image;
  try {
    image = open(request.image, gametext::OpenMode::kReadWrite);
  } catch (const gametext::FileError& error) {
    return ImageFailed{ImageFailed::Step::kOpen, error};
  }
  tableeditor::DictionaryInImage dictionary;
  try {
    dictionary = tableeditor::ReadDictionaryInImage(*image);
  } catch (const gametext::FileError& error) {
    return ImageFailed{ImageFailed::Step::kRead, error};
  }
  if (const auto changed = FirstDifference(dictionary.table, request.seenByFit)) {
    return DictionaryChangedSinceFit{*changed};
  }

  tableeditor::BatchPlan plan =
      tableeditor::PlanBatch(EditsOf(request.proposal), dictionary.table, dictionary.entries);
  if (auto* refused = std::get_if<std::vector<tableeditor::RefusedEdit>>(&plan)) {
    return ProposalRefused{std::move(*refused)};
  }
  ProposalApplied applied{std::nullopt, std::get<std::vector<tableeditor::EntryWrite>>(plan)};
  if (applied.writes.empty()) {
    return applied;
  }

  if (request.saveCopy) {
    ImageCopyOutcome copy = SaveImageCopy(request.image, open);
    if (auto* refused = std::get_if<ImageCopyRefused>(&copy)) {
      return std::move(*refused);
    }
    applied.copy = std::get<ImageCopySaved>(copy).copy;
  }

  tableeditor::CheckedWriteOutcome written =
      tableeditor::WriteAndReadBack(*image, request.image, dictionary.table, applied.writes);
  return std::visit(AfterWrites{*image, std::move(applied)}, std::move(written));
}

}  // namespace scriptwindow
