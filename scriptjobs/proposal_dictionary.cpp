// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptjobs/proposal_dictionary.h"

#include "tableeditor/dictionary_with_writes.h"

namespace scriptjobs {

std::variant<ProposalDictionary, ProposalRefused> DictionaryWithProposal(
    const compressor::RomDictionary& base, const std::vector<tableeditor::EntryEdit>& edits) {
  const gametext::DictionaryBytes& bytes = base.image->bytes;
  // The entries as the image holds them, found in the bytes read from it: a
  // plan against them is the plan apply makes against the image.
  std::vector<tableeditor::FoundEntry> entries;
  entries.reserve(gametext::kCompressionTableSize);
  for (std::size_t index = 0; index < gametext::kCompressionTableSize; ++index) {
    const auto entry = bytes.Entry(index);
    entries.push_back(tableeditor::EntryInImage{bytes.EntryStart(index),
                                                gametext::GameText(entry.begin(), entry.end())});
  }
  tableeditor::BatchPlan plan = tableeditor::PlanBatch(edits, base.table, entries);
  if (auto* refused = std::get_if<std::vector<tableeditor::RefusedEdit>>(&plan)) {
    return ProposalRefused{std::move(*refused)};
  }
  const auto& writes = std::get<std::vector<tableeditor::EntryWrite>>(plan);
  auto written = tableeditor::DictionaryWithWrites(bytes, writes);
  if (!written) {
    // Only a plan made against other bytes gives a write that does not fit.
    return ProposalRefused{};
  }
  return ProposalDictionary{compressor::RomDictionaryOfBytes(std::move(*written)), writes.size()};
}

}  // namespace scriptjobs
