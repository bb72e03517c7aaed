// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptjobs/script_usage.h"

namespace scriptjobs {

// Runs held scripts through an EntryUsageTally and returns its rows and figures with the refusals,
// each prefixed by its place. Rows and figures are taken once all lines are in.
std::variant<ScriptUsage, TemporaryFileFailed> UsageOfScripts(
    const std::vector<ScriptText>& scripts, const compressor::Dictionary& dictionary,
    compressor::EncoderKind encoding, bool readGroups,
    const compressor::EncoderFactory& makeEncoder) {
  scriptjobs::EntryUsageTally tally(dictionary, encoding, readGroups, makeEncoder);
  ScriptUsage usage;
  try {
    ForEachScriptLine(
        scripts, [&tally](std::string_view piece) { tally.Feed(piece); },
        [&](const scriptjobs::ScriptPlace& place) {
          if (const auto refusal = tally.FinishLine()) {
            usage.refusedLines.push_back(place.Prefix() + *refusal);
          }
        });
  } catch (const gametext::FileError& error) {
    // The scripts are already in memory, so a FileError here is not blamed on them; the partial
    // usage is dropped.
    return TemporaryFileFailed{error};
  }
  usage.rows = tally.Rows();
  usage.figures = tally.Figures();
  return usage;
}

}  // namespace scriptjobs
