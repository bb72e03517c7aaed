// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptwindow/script_fit.h"

#include <utility>

namespace scriptwindow {

// Gathers all scripts into one FitScript and builds the request for a fit from it.
// ForEachScriptLine feeds it piece by piece, and FinishLine closes each line, a refusal being kept
// with its place in front. A refused line does not stop the reading.
std::variant<PreparedFit, NoTextToFit> PrepareFit(const std::vector<ScriptText>& scripts,
                                                  const compressor::RomDictionary& dictionary,
                                                  bool readGroups, compressor::EncoderKind encoding,
                                                  const std::set<std::size_t>& kept) {
  tarvexcli::FitScript script(readGroups);
  std::vector<std::string> refusedLines;
  ForEachScriptLine(
      scripts, [&script](std::string_view piece) { script.Feed(piece); },
      [&](const tarvexcli::ScriptPlace& place) {
        if (const auto refusal = script.FinishLine()) {
          refusedLines.push_back(place.Prefix() + *refusal);
        }
      });
  // Decided by the characters counted, not by the number of scripts; the refused lines go back in
  // both results.
  if (script.Figures().characters == 0) {
    return NoTextToFit{std::move(refusedLines)};
  }
  const tarvexcli::FitScriptFigures figures = script.Figures();
  return PreparedFit{tarvexcli::MakeFitRequest(script, dictionary, kept, encoding), figures,
                     std::move(refusedLines)};
}

}  // namespace scriptwindow
