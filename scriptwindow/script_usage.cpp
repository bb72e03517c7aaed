// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptwindow/script_usage.h"

namespace scriptwindow {

// Counts how scripts use a dictionary. One EntryUsageTally is fed the pieces of every script, and
// FinishLine closes each line, a refusal being kept with its place in front. Rows and figures are
// read last, so they cover all scripts together.
ScriptUsage UsageOfScripts(const std::vector<ScriptText>& scripts,
                           const compressor::Dictionary& dictionary,
                           compressor::EncoderKind encoding, bool readGroups) {
  tarvexcli::EntryUsageTally tally(dictionary, encoding, readGroups);
  ScriptUsage usage;
  ForEachScriptLine(
      scripts, [&tally](std::string_view piece) { tally.Feed(piece); },
      [&](const tarvexcli::ScriptPlace& place) {
        if (const auto refusal = tally.FinishLine()) {
          usage.refusedLines.push_back(place.Prefix() + *refusal);
        }
      });
  usage.rows = tally.Rows();
  usage.figures = tally.Figures();
  return usage;
}

}  // namespace scriptwindow
