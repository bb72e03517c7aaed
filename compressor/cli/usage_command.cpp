// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/cli/usage_command.h"

#include <string>

#include "commandline/exit_status.h"
#include "commandline/json_string.h"
#include "compressor/cli/buffered_output.h"
#include "compressor/cli/ccs_modules_command.h"
#include "gametext/code_notation.h"
#include "gametext/file_error.h"
#include "scriptjobs/ccs_module_jobs.h"
#include "scriptjobs/script_input.h"
#include "scriptjobs/usage_tally.h"

namespace tarvexcli {
namespace {

// The summary of modules, where a script's says its lines.
void PrintModuleFigures(bool json, const scriptjobs::EntryUsageFigures& figures,
                        const compressor::CcsCounts& counts, BufferedOutput& output) {
  if (json) {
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

void PrintRows(const EntryUsageCommand& command, const compressor::Dictionary& dictionary,
               const std::vector<scriptjobs::EntryUsageRow>& rows,
               const scriptjobs::EntryUsageFigures& figures, const compressor::CcsCounts* modules,
               std::ostream& out) {
  BufferedOutput output(out);
  if (command.json) {
    output << "{\"entries\": [\n";
  }
  for (const scriptjobs::EntryUsageRow& row : rows) {
    const std::string& text = dictionary.Table()[row.index];
    const std::string code = gametext::DictionaryCodeText(row.index);
    if (command.json) {
      output << "  {\"code\": \"" << code << "\", \"uses\": " << std::to_string(row.uses)
             << ", \"saved\": " << std::to_string(row.saved)
             << ", \"text\": " << commandline::JsonString(text) << "}"
             << (row.index + 1 == gametext::kCompressionTableSize ? "\n" : ",\n");
    } else {
      output << code << "\t" << std::to_string(row.uses) << "\t" << std::to_string(row.saved)
             << "\t" << commandline::JsonString(text) << "\n";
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

int RunModuleUsage(const EntryUsageCommand& command, const compressor::Dictionary& dictionary,
                   std::ostream& out, const commandline::Reporter& reporter,
                   const compressor::EncoderFactory& makeEncoder) {
  auto read = ReadModulesOrSay(command.files, reporter);
  if (const int* status = std::get_if<int>(&read)) {
    return *status;
  }
  auto counted = scriptjobs::UsageOfCcsModules(
      std::get<std::vector<scriptjobs::LoadedCcsModule>>(read), dictionary,
      command.shortest ? compressor::EncoderKind::kShortest : compressor::EncoderKind::kGreedy,
      makeEncoder);
  if (const auto* failed = std::get_if<scriptjobs::TemporaryFileFailed>(&counted)) {
    reporter.TemporaryFileFailed(failed->error);
    return commandline::kExitRefused;
  }
  const auto& usage = std::get<scriptjobs::CcsUsage>(counted);
  for (const std::string& refusal : usage.refusedRuns) {
    reporter.Say(refusal);
  }
  PrintRows(command, dictionary, usage.rows, usage.figures, &usage.counts, out);
  return usage.refusedRuns.empty() ? commandline::kExitSuccess : commandline::kExitRefused;
}

}  // namespace

int RunEntryUsage(const EntryUsageCommand& command, const compressor::Dictionary& dictionary,
                  std::istream& in, std::ostream& out, const commandline::Reporter& reporter,
                  const compressor::EncoderFactory& makeEncoder) {
  if (command.ccs) {
    return RunModuleUsage(command, dictionary, out, reporter, makeEncoder);
  }
  scriptjobs::EntryUsageTally tally(
      dictionary,
      command.shortest ? compressor::EncoderKind::kShortest : compressor::EncoderKind::kGreedy,
      command.codes, makeEncoder);
  std::optional<scriptjobs::ScriptUnreadable> unreadable;
  try {
    unreadable = scriptjobs::ReadScript(
        command.files, in, [&tally](std::string_view piece) { tally.Feed(piece); },
        [&](const scriptjobs::ScriptPlace& place) {
          if (const auto refusal = tally.FinishLine()) {
            reporter.Say(place.Prefix() + *refusal);
          }
        });
  } catch (const gametext::FileError& error) {
    // The script's own files are returned by ReadScript; only the encoder's
    // temporary files fail here, and a count without that line is no count.
    reporter.TemporaryFileFailed(error);
    return commandline::kExitRefused;
  }
  if (unreadable) {
    reporter.FileFailed(unreadable->path, unreadable->error);
    return commandline::kExitRefused;
  }
  PrintRows(command, dictionary, tally.Rows(), tally.Figures(), nullptr, out);
  return tally.Figures().refusedLines == 0 ? commandline::kExitSuccess : commandline::kExitRefused;
}

}  // namespace tarvexcli
