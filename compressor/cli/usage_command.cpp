// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/cli/usage_command.h"

#include <string>

#include "commandline/exit_status.h"
#include "compressor/cli/buffered_output.h"
#include "compressor/cli/ccs_modules_command.h"
#include "gametext/code_notation.h"
#include "gametext/file_error.h"
#include "housewords/json_string.h"
#include "scriptjobs/ccs_module_jobs.h"
#include "scriptjobs/script_input.h"
#include "scriptjobs/usage_tally.h"

namespace tarvexcli {
namespace {

// The summary of modules, where a script's says its lines.
void PrintModuleFigures(bool json, const scriptjobs::EntryUsageFigures& figures,
                        const compressor::CcsCounts& counts, BufferedOutput& output) {
  // Both forms draw on two sources: `counts` describes the modules themselves, `figures` what
  // encoding their texts gave. The refused count appears only in the JSON form.
  if (json) {
    // The leading bracket closes the `entries` array that `PrintRows` opened, so this branch is
    // only valid after its rows. The key says runs, but the number is the same `refusedLines` that
    // a script reports as lines.
    output << "], \"modules\": " << std::to_string(counts.modules)
           << ", \"text_strings\": " << std::to_string(counts.textStrings)
           << ", \"characters\": " << std::to_string(counts.textBytes)
           << ", \"bytes\": " << std::to_string(figures.bytes)
           << ", \"code_bytes\": " << std::to_string(counts.CodeBytes())
           << ", \"never_used\": " << std::to_string(figures.neverUsed)
           << ", \"refused_runs\": " << std::to_string(figures.refusedLines) << "}\n";
  } else {
    output << std::to_string(counts.modules) << " modules, " << std::to_string(counts.textStrings)
           << " text strings, " << std::to_string(counts.textBytes) << " characters, "
           << std::to_string(figures.bytes) << " bytes of text encoded, "
           << std::to_string(counts.CodeBytes()) << " code bytes, "
           << std::to_string(figures.neverUsed) << " entries never used\n";
  }
}

// Writes one row per entry, then a single closing summary. A non-null `modules` selects the module
// summary, null the one for script lines. In JSON the summary also ends the array and the object
// opened here, so each path must write exactly one.
void PrintRows(const EntryUsageCommand& command, const compressor::Dictionary& dictionary,
               const std::vector<scriptjobs::EntryUsageRow>& rows,
               const scriptjobs::EntryUsageFigures& figures, const compressor::CcsCounts* modules,
               std::ostream& out) {
  BufferedOutput output(out);
  if (command.json) {
    output << "{\"entries\": [\n";
  }
  for (const scriptjobs::EntryUsageRow& row : rows) {
    // A row carries only its index, so `dictionary` has to be the one the usage was counted with,
    // or the texts would belong to other entries.
    const std::string& text = dictionary.Table()[row.index];
    const std::string code = gametext::DictionaryCodeText(row.index);
    if (command.json) {
      // The comma is left out by table position, not by place in `rows`: the JSON stays well
      // formed as long as the row of the last entry, [17 FF], comes last.
      output << "  {\"code\": \"" << code << "\", \"uses\": " << std::to_string(row.uses)
             << ", \"saved\": " << std::to_string(row.saved)
             << ", \"text\": " << housewords::JsonString(text) << "}"
             << (row.index + 1 == gametext::kCompressionTableSize ? "\n" : ",\n");
    } else {
      // The text is quoted as JSON here too, so a tab or line break inside an entry is escaped and
      // cannot split the tab-separated row.
      output << code << "\t" << std::to_string(row.uses) << "\t" << std::to_string(row.saved)
             << "\t" << housewords::JsonString(text) << "\n";
    }
  }
  if (modules != nullptr) {
    PrintModuleFigures(command.json, figures, *modules, output);
  } else if (command.json) {
    output << "], \"lines\": " << std::to_string(figures.lines)
           << ", \"characters\": " << std::to_string(figures.characters)
           << ", \"bytes\": " << std::to_string(figures.bytes)
           << ", \"never_used\": " << std::to_string(figures.neverUsed)
           << ", \"refused_lines\": " << std::to_string(figures.refusedLines) << "}\n";
  } else {
    output << std::to_string(figures.lines) << " lines, " << std::to_string(figures.characters)
           << " characters, " << std::to_string(figures.bytes) << " bytes encoded, "
           << std::to_string(figures.neverUsed) << " entries never used\n";
  }
}

}  // namespace

// Gets the script, counts over all of it, and prints only once the count has succeeded, so every
// early return leaves `out` without a partial table.
int RunEntryUsage(const EntryUsageCommand& command, const compressor::Dictionary& dictionary,
                  std::istream& in, std::ostream& out, const commandline::Reporter& reporter,
                  const compressor::EncoderFactory& makeEncoder,
                  const scriptjobs::CcsDictionaryInUse* inUse) {
  auto text = TextOrSay(command.ccs, command.files, in, reporter, inUse);
  // The variant holds either an exit status, which ends the command here, or the script source
  // used below.
  if (const int* status = std::get_if<int>(&text)) {
    return *status;
  }
  // Refusals go to the reporter through the callback, apart from `out`, so they cannot end up
  // inside the JSON.
  auto counted = std::get<scriptjobs::ScriptSource>(text).Usage(
      dictionary,
      command.shortest ? compressor::EncoderKind::kShortest : compressor::EncoderKind::kGreedy,
      command.codes, makeEncoder,
      [&reporter](const std::string& refusal) { reporter.Say(refusal); });
  // Each failure alternative must be handled before the `std::get` below, which throws if
  // `counted` holds anything but a `ScriptUsage`.
  if (const auto* unread = std::get_if<scriptjobs::ScriptFilesUnreadable>(&counted)) {
    return SayScriptFilesUnread(*unread, reporter);
  }
  // The pointer is not const, so that the move really hands the value over instead of copying it.
  if (auto* unreadable = std::get_if<scriptjobs::TextFileUnreadable>(&counted)) {
    return SayModulesUnread(std::move(*unreadable), reporter);
  }
  if (auto* refused = std::get_if<scriptjobs::CcsModulesRefused>(&counted)) {
    return SayModulesUnread(std::move(*refused), reporter);
  }
  if (const auto* failed = std::get_if<scriptjobs::TemporaryFileFailed>(&counted)) {
    // A count without that line is no count.
    reporter.TemporaryFileFailed(failed->error);
    return commandline::kExitRefused;
  }
  const auto& usage = std::get<scriptjobs::ScriptUsage>(counted);
  // `usage.modules` is optional; its address, or null when it is empty, tells `PrintRows` which
  // summary to write.
  PrintRows(command, dictionary, usage.rows, usage.figures,
            usage.modules ? &*usage.modules : nullptr, out);
  // Refused lines do not hold back the table: with 2 lines refused out of 500 it is printed in
  // full, and only the status tells a calling script that the count is incomplete.
  return usage.figures.refusedLines == 0 ? commandline::kExitSuccess : commandline::kExitRefused;
}

}  // namespace tarvexcli
