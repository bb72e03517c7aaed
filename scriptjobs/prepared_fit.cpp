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
                     std::move(refusedLines)};
}

}  // namespace scriptjobs
