// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptwindow/apply_words.h"

#include "gametext/code_notation.h"
#include "housewords/file_words.h"
#include "tableeditor/write_words.h"

namespace scriptwindow {
namespace {

using tableeditor::kNothingWritten;

// Turns the outcome of applying a proposal into the lines to show. ApplyRefusalWords visits the
// outcome with this struct, which words some failures itself, passes a refused copy to
// CopyRefusalWords and leaves the rest to the table editor's words. CopyRefusalWords can also be
// called alone, and gives the same lines either way.
struct RefusalWords {
  const std::filesystem::path& image;

  std::vector<std::string> operator()(const ProposalApplied&) const { return {}; }
  std::vector<std::string> operator()(const DictionaryChangedSinceFit& changed) const {
    return {"entry " + gametext::DictionaryCodeText(changed.entry) +
            " of the image's dictionary is no longer what the fit saw, so the image was changed "
            "after the fit; fit again. Nothing was written."};
  }
  std::vector<std::string> operator()(const ProposalRefused& proposal) const {
    std::vector<std::string> lines;
    for (const tableeditor::RefusedEdit& edit : proposal.refused) {
      lines.push_back(tableeditor::EditRefusalWords(edit.refusal));
    }
    // The total follows the separate refusals, so two refused entries give three lines.
    lines.push_back(tableeditor::CountWords(proposal.refused.size(), "entry", "entries") +
                    " refused; " + kNothingWritten);
    return lines;
  }
  std::vector<std::string> operator()(const ImageCopyRefused& refused) const {
    return CopyRefusalWords(refused);
  }
  // The failures every program says alike.
  template <typename Failure>
  std::vector<std::string> operator()(const Failure& failure) const {
    // Overload resolution prefers the exact matches above, so this template takes only the
    // outcomes that have none; a new outcome type would land here and must be one that
    // ApplyFailureWords accepts.
    return tableeditor::ApplyFailureWords{image}(failure);
  }
};

std::string WhatFailed(ImageCopyRefused::Step step) {
  switch (step) {
    case ImageCopyRefused::Step::kReadImage:
      return "the image could not be read to copy it";
    case ImageCopyRefused::Step::kCreateCopy:
      return "the copy of the image could not be created";
    case ImageCopyRefused::Step::kWriteCopy:
      return "the copy of the image could not be written";
    case ImageCopyRefused::Step::kCheckCopy:
      return "the copy of the image did not read back as the image";
  }
  // Reached only by a value outside the named steps.
  return "the copy of the image could not be made";
}

}  // namespace

std::vector<std::string> CopyRefusalWords(const ImageCopyRefused& refused) {
  std::vector<std::string> lines;
  if (refused.error) {
    lines.push_back(housewords::FileFailureWords(refused.file, *refused.error));
  }
  std::string what = WhatFailed(refused.step);
  // A leftover copy is named whatever the step was. Otherwise removal is mentioned only for the
  // writing and checking steps; for a failed read or creation the line says nothing of it. A
  // failed write with an error and no leftover gives two lines: the file's failure, then that the
  // copy could not be written and was removed.
  if (refused.partialCopyLeft) {
    what += ", and what was written of it could not be removed: it is still " +
            housewords::FileNameWords(*refused.partialCopyLeft);
  } else if (refused.step == ImageCopyRefused::Step::kWriteCopy ||
             refused.step == ImageCopyRefused::Step::kCheckCopy) {
    what += ", and what was written of it was removed";
  }
  lines.push_back(what + "; " + kNothingWritten);
  return lines;
}

std::vector<std::string> ApplyRefusalWords(const ApplyOutcome& outcome,
                                           const std::filesystem::path& image) {
  // The visitor only refers to `image`, which outlives this call to visit.
  return std::visit(RefusalWords{image}, outcome);
}

}  // namespace scriptwindow
