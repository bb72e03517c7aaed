// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptjobs/fit_script.h"

#include <utility>
#include <variant>

#include "compressor/fit/free_slots.h"
#include "scriptjobs/line_refusal.h"

namespace scriptjobs {
namespace {

// Gathers script lines into the input of a dictionary fit and words the results. FinishLine sorts
// each ended line into the runs and figures or into the refused count. MakeFitRequest then turns
// what was gathered into a request, ChangedEntries compares the table before and after the fit,
// and FitSummary builds its report on FitSizeSentences, which uses Sizes for the wording. Lines
// must be finished before the request is made, since that empties the script's runs.
std::string Sizes(std::uint64_t image, std::uint64_t proposal) {
  return std::to_string(image) + " bytes with the image's dictionary, " + std::to_string(proposal) +
         " with the proposal.";
}

}  // namespace

std::optional<std::string> FitScript::FinishLine() {
  const compressor::LineOutcome outcome = lines_.Finish();
  const auto* size = std::get_if<compressor::LineSize>(&outcome);
  if (size == nullptr) {
    // A refused line adds to this count alone: its runs and named entries are not taken over.
    ++figures_.refusedLines;
    return LineRefusalMessage(outcome);
  }
  ++figures_.lines;
  // The group bytes are taken off so that this figure counts text alone: a characterCount of 10
  // with a groupByteCount of 3 adds 7 here and 3 to groupBytes.
  figures_.characters += size->characterCount - size->groupByteCount;
  figures_.groupBytes += size->groupByteCount;
  runs_.insert(runs_.end(), lines_.Runs().begin(), lines_.Runs().end());
  namedEntries_.insert(lines_.NamedEntries().begin(), lines_.NamedEntries().end());
  return std::nullopt;
}

compressor::FitRequest MakeFitRequest(FitScript& script,
                                      const compressor::RomDictionary& dictionary,
                                      std::set<std::size_t> kept,
                                      compressor::EncoderKind encoding) {
  // `kept` is the function's own copy, so joining the script's entries leaves the caller's set as
  // it was; an entry in both counts once.
  kept.insert(script.NamedEntries().begin(), script.NamedEntries().end());
  compressor::FitRequest request;
  request.table = dictionary.table;
  request.encoding = encoding;
  request.freeSlots = compressor::FreeSlots(dictionary.table, dictionary.entrySizes, kept);
  // Moved rather than copied, so a second request from the same script would lack these runs; its
  // figures and named entries stay.
  request.runs = std::move(script.Runs());
  return request;
}

Proposal ChangedEntries(const gametext::CompressionTable& before,
                        const gametext::CompressionTable& after) {
  Proposal changed;
  for (std::size_t index = 0; index < gametext::kCompressionTableSize; ++index) {
    if (after[index] != before[index]) {
      changed.emplace(index, after[index]);
    }
  }
  return changed;
}

// With 900 bytes before, 850 after and 40 code bytes, a sentence reads 940 and 890: the gain stays
// 50.
std::vector<std::string> FitSizeSentences(std::uint64_t codeBytes,
                                          const compressor::FitResult& result) {
  return {"Fewest bytes: " +
              Sizes(result.before.shortest + codeBytes, result.after.shortest + codeBytes),
          "Greedy: " + Sizes(result.before.greedy + codeBytes, result.after.greedy + codeBytes)};
}

std::vector<std::string> FitSummary(const FitScriptFigures& script, std::size_t changed,
                                    std::size_t freeSlots, const compressor::FitResult& result) {
  const std::uint64_t groups = script.groupBytes;
  std::vector<std::string> summary{
      "Fitted to " + std::to_string(script.lines) + " lines (" + std::to_string(script.characters) +
      " characters" +
      (script.readGroups ? ", " + std::to_string(groups) + " bytes of control codes" : "") + "); " +
      std::to_string(changed) + " of " + std::to_string(freeSlots) + " free entries change."};
  for (std::string& sentence : FitSizeSentences(groups, result)) {
    summary.push_back(std::move(sentence));
  }
  if (script.refusedLines > 0) {
    summary.push_back(std::to_string(script.refusedLines) +
                      (script.refusedLines == 1 ? " line was" : " lines were") +
                      " refused and left out.");
  }
  return summary;
}

}  // namespace scriptjobs
