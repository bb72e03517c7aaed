// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptjobs/prepared_fit.h"

#include <utility>

namespace scriptjobs {

std::variant<PreparedFit, NoTextToFit> PrepareFit(const std::vector<ScriptText>& scripts,
                                                  const compressor::RomDictionary& dictionary,
                                                  bool readGroups, compressor::EncoderKind encoding,
                                                  const std::set<std::size_t>& kept) {
  scriptjobs::FitScript script(readGroups);
  std::vector<std::string> refusedLines;
  ForEachScriptLine(
      scripts, [&script](std::string_view piece) { script.Feed(piece); },
      [&](const scriptjobs::ScriptPlace& place) {
        if (const auto refusal = script.FinishLine()) {
          refusedLines.push_back(place.Prefix() + *refusal);
        }
      });
  if (script.Figures().characters == 0) {
    return NoTextToFit{std::move(refusedLines)};
  }
  const scriptjobs::FitScriptFigures figures = script.Figures();
  return PreparedFit{scriptjobs::MakeFitRequest(script, dictionary, kept, encoding), figures,
                     std::move(refusedLines), std::nullopt};
}

std::variant<PreparedFit, NoTextToFit> PrepareCcsFit(const std::vector<LoadedCcsModule>& modules,
                                                     const compressor::RomDictionary& dictionary,
                                                     compressor::EncoderKind encoding,
                                                     const std::set<std::size_t>& kept) {
  // A run of text holds no group: what a module writes in brackets is cut
  // out of the runs before the fit sees them.
  scriptjobs::FitScript script(false);
  std::vector<std::string> refusedRuns = FeedCcsModules(modules, script);
  if (script.Figures().characters == 0) {
    return NoTextToFit{std::move(refusedRuns)};
  }
  const scriptjobs::FitScriptFigures figures = script.Figures();
  return PreparedFit{scriptjobs::MakeFitRequest(script, dictionary, kept, encoding), figures,
                     std::move(refusedRuns), CountsOf(modules)};
}

std::uint64_t FitCodeBytes(const FitScriptFigures& figures,
                           const std::optional<compressor::CcsCounts>& modules) {
  return modules ? modules->CodeBytes() : figures.groupBytes;
}

std::vector<std::string> PreparedFitSummary(const FitScriptFigures& figures,
                                            const std::optional<compressor::CcsCounts>& modules,
                                            std::size_t changed, std::size_t freeSlots,
                                            const compressor::FitResult& result) {
  if (modules) {
    return CcsFitSummary(*modules, figures.refusedLines, changed, freeSlots, result);
  }
  return FitSummary(figures, changed, freeSlots, result);
}

}  // namespace scriptjobs
