// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <variant>
#include <vector>

#include "compressor/dictionary/rom_dictionary.h"
#include "tableeditor/entry_batch.h"

namespace scriptjobs {

// A dictionary with a proposal put in memory: what the image would hold once
// `vesplin-cli apply` wrote the same edits, the image staying as it is.
struct ProposalDictionary {
  compressor::RomDictionary dictionary;  // carries the new bytes and their fingerprint
  std::size_t changedEntries = 0;
};

// The edits `apply` would refuse, each with its line, in line order; none
// when a write did not fit its entry, which is an internal error.
struct ProposalRefused {
  std::vector<tableeditor::RefusedEdit> refused;
};

// `base` (which must carry its bytes) with `edits` planned as `apply` plans
// them (tableeditor::PlanBatch: the same refusals, each text padded to its
// entry's length) and put into its bytes, never into an image.
std::variant<ProposalDictionary, ProposalRefused> DictionaryWithProposal(
    const compressor::RomDictionary& base, const std::vector<tableeditor::EntryEdit>& edits);

}  // namespace scriptjobs
