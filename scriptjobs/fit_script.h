// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "compressor/dictionary/rom_dictionary.h"
#include "compressor/encoding/make_encoder.h"
#include "compressor/fit/dictionary_fit.h"
#include "compressor/script/script_line_runs.h"

namespace scriptjobs {

// The figures of a script a fit saw, for its summary.
struct FitScriptFigures {
  bool readGroups = false;
  std::size_t lines = 0;       // accepted
  std::size_t characters = 0;  // of text, groups not counted
  std::size_t refusedLines = 0;
  std::uint64_t groupBytes = 0;

  friend bool operator==(const FitScriptFigures&, const FitScriptFigures&) = default;
};

// The script as a fit sees it, taken line by line from anywhere: the runs
// of its accepted lines, and what the summary and the kept entries need.
class FitScript {
 public:
  explicit FitScript(bool readGroups) : lines_(readGroups) { figures_.readGroups = readGroups; }

  void Feed(std::string_view piece) { lines_.Feed(piece); }

  // Ends the line: nothing when it was taken, else the words of its refusal.
  std::optional<std::string> FinishLine();

  // An entry a code already written in the text names, which a fit must
  // keep as it keeps those of the groups of lines.
  void KeepEntry(std::size_t entry) { namedEntries_.insert(entry); }

  const FitScriptFigures& Figures() const { return figures_; }
  // The entries the groups of accepted lines name, which a fit must keep.
  const std::set<std::size_t>& NamedEntries() const { return namedEntries_; }
  std::vector<std::string>& Runs() { return runs_; }

 private:
  compressor::ScriptLineRuns lines_;
  std::vector<std::string> runs_;
  FitScriptFigures figures_;
  std::set<std::size_t> namedEntries_;
};

// The fit of `script` to the image's dictionary, its runs moved into the
// request: every free slot but those `kept` names and those the script's
// groups name.
compressor::FitRequest MakeFitRequest(FitScript& script,
                                      const compressor::RomDictionary& dictionary,
                                      std::set<std::size_t> kept, compressor::EncoderKind encoding);

// A fit's proposal: the new text of each entry it changes (1 to 767), in
// code order, exactly the entry's length.
using Proposal = std::map<std::size_t, std::string>;
Proposal ChangedEntries(const gametext::CompressionTable& before,
                        const gametext::CompressionTable& after);

// The sentences on the sizes before and after, with `codeBytes` in both.
std::vector<std::string> FitSizeSentences(std::uint64_t codeBytes,
                                          const compressor::FitResult& result);

// The summary `fit` says after the proposal, one sentence a line: the
// script's size, the changes, the sizes in both encodings with control codes
// counted, and the refused lines, if any.
std::vector<std::string> FitSummary(const FitScriptFigures& script, std::size_t changed,
                                    std::size_t freeSlots, const compressor::FitResult& result);

}  // namespace scriptjobs
