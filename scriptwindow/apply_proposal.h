// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "gametext/byte_file.h"
#include "gametext/compression_table.h"
#include "gametext/file_error.h"
#include "scriptjobs/fit_script.h"
#include "scriptwindow/save_image_copy.h"
#include "tableeditor/apply_edits.h"
#include "tableeditor/checked_batch_write.h"
#include "tableeditor/entry_batch.h"

namespace scriptwindow {

struct ApplyRequest {
  std::filesystem::path image;
  // The image's dictionary as the fit read it, which the proposal was made for.
  gametext::CompressionTable seenByFit;
  scriptjobs::Proposal proposal;
  bool saveCopy = true;  // SaveImageCopy before the first write
};

// Every entry of the proposal is in the image, flushed and read back as
// written. Entries whose text was already the proposed one are not among
// `writes`; when none is left nothing was written and no copy was made.
struct ProposalApplied {
  std::optional<std::filesystem::path> copy;
  std::vector<tableeditor::EntryWrite> writes;  // in entry order
};

// The image's dictionary is no longer the one the fit saw (another program
// may have saved it): `entry` is the first that reads otherwise.
struct DictionaryChangedSinceFit {
  std::size_t entry;
  friend bool operator==(const DictionaryChangedSinceFit&,
                         const DictionaryChangedSinceFit&) = default;
};

using ImageFailed = tableeditor::ImageFailed;
// Entries of the proposal that the image refuses, as `apply` refuses a line
// (each RefusedEdit's `line` is its entry's index).
using ProposalRefused = tableeditor::EditsRefused;

using ApplyOutcome = std::variant<ProposalApplied, ImageFailed, DictionaryChangedSinceFit,
                                  ProposalRefused, ImageCopyRefused, tableeditor::ImageReplaced,
                                  tableeditor::ImageReplacedWhileWriting, tableeditor::WritesUndone,
                                  tableeditor::WritesHalfUndone, tableeditor::ReadBackFailed>;

// Writes a fit's proposal into the image, all or nothing. The dictionary is
// read again first, and anything other than what the fit saw writes nothing;
// then the entries are applied as `vesplin-cli apply` applies lines
// (tableeditor::ApplyEdits), the image copied beside it, when asked, before
// the first write (a copy that cannot be made writes nothing).
//
// `open` opens the image (OpenMode::kReadWrite) and the copy's files. Throws
// nothing for a failing file: each failure is in the outcome.
ApplyOutcome ApplyProposal(const ApplyRequest& request,
                           const gametext::ByteFileOpener& open = gametext::OpenByteFile);

}  // namespace scriptwindow
