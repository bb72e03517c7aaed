// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptjobs/proposal_text.h"

#include <sstream>

#include "compressor/dictionary/dictionary_table_text.h"
#include "housewords/dictionary_listing.h"
#include "scriptjobs/table_header.h"

namespace scriptjobs {

// Two pure formatters: one turns a proposal's index and text pairs into list lines, the other
// renders a fitted table under a header made from the image's path. Neither keeps state.
std::string ProposalListText(const Proposal& proposal) {
  std::vector<housewords::ListedEntry> listed;
  for (const auto& [index, text] : proposal) {
    listed.push_back({index, text});
  }
  std::ostringstream text;
  housewords::PrintEntries(text, listed, false);
  return std::move(text).str();
}

std::string ProposalTableText(const std::filesystem::path& image,
                              const compressor::RomDictionary& dictionary,
                              const gametext::CompressionTable& fitted) {
  // Texts come from `fitted`; `dictionary` supplies just its `firstUnreadableBytes`, so passing
  // the dictionary before or after the fit matters for that field alone.
  return compressor::DictionaryTableText(scriptjobs::FittedTableHeader(image), fitted, {},
                                         dictionary.firstUnreadableBytes);
}

}  // namespace scriptjobs
