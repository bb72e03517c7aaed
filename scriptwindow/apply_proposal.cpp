// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptwindow/apply_proposal.h"

#include <type_traits>
#include <utility>

namespace scriptwindow {
namespace {

// Writes a fit's proposal into an image, provided that its dictionary still reads as the fit saw
// it. ApplyProposal hands tableeditor::ApplyEdits two checks: one compares the tables with
// FirstDifference, the other saves a copy of the image. A check that returns false first leaves
// its reason in `held`, and the final visit turns the result into an ApplyOutcome.
std::optional<std::size_t> FirstDifference(const gametext::CompressionTable& now,
                                           const gametext::CompressionTable& seen) {
  for (std::size_t index = 0; index < gametext::kCompressionTableSize; ++index) {
    // Equal text is not enough: two entries also differ when only one of them is marked as holding
    // an unreadable byte.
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
    // The entry's index also serves as the edit's line number, so a refusal can be traced back to
    // its entry.
    edits.push_back({index, index, text});
  }
  return edits;
}

}  // namespace

ApplyOutcome ApplyProposal(const ApplyRequest& request, const gametext::ByteFileOpener& open) {
  // What the window's own checks found, when one of them held the apply.
  std::optional<ApplyOutcome> held;
  std::optional<std::filesystem::path> copy;
  const tableeditor::ApplyChecks checks{
      [&](const tableeditor::DictionaryInImage& dictionary) {
        if (const auto changed = FirstDifference(dictionary.table, request.seenByFit)) {
          held = DictionaryChangedSinceFit{*changed};
          return false;
        }
        return true;
      },
      [&](const std::vector<tableeditor::EntryWrite>& writes) {
        // With no writes there is nothing to guard against, so the apply goes on and `copy` stays
        // empty.
        if (writes.empty() || !request.saveCopy) {
          return true;
        }
        ImageCopyOutcome copied = SaveImageCopy(request.image, open);
        if (auto* refused = std::get_if<ImageCopyRefused>(&copied)) {
          held = std::move(*refused);
          return false;
        }
        copy = std::get<ImageCopySaved>(copied).copy;
        return true;
      }};
  tableeditor::ApplyEditsOutcome outcome =
      tableeditor::ApplyEdits(request.image, EditsOf(request.proposal), false, checks, open);
  return std::visit(
      [&](auto&& step) -> ApplyOutcome {
        using Step = std::decay_t<decltype(step)>;
        if constexpr (std::is_same_v<Step, tableeditor::EditsApplied>) {
          return ProposalApplied{copy, std::move(step.writes)};
        } else if constexpr (std::is_same_v<Step, tableeditor::ApplyHeld>) {
          // Both checks fill `held` before they return false, so a held apply has its reason here.
          return std::move(*held);
        } else {
          return std::move(step);
        }
      },
      std::move(outcome));
}

}  // namespace scriptwindow
