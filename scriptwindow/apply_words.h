// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "scriptwindow/apply_proposal.h"
#include "scriptwindow/save_image_copy.h"

namespace scriptwindow {

// What the window says when applying a proposal wrote nothing or failed, one
// line each, in order. A refusal that `vesplin-cli apply` makes too is said in
// its words (its lines without "vesplin-cli: "); a file is named as it names
// one. `image` is the image's name as given. Nothing for a ProposalApplied:
// the window shows the new figures instead.
std::vector<std::string> ApplyRefusalWords(const ApplyOutcome& outcome,
                                           const std::filesystem::path& image);

// Why no copy of the image was made, and that nothing was written.
std::vector<std::string> CopyRefusalWords(const ImageCopyRefused& refused);

}  // namespace scriptwindow
