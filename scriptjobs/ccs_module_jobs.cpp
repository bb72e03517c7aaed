// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptjobs/ccs_module_jobs.h"

#include <utility>

#include "compressor/decoding/decompress_codes.h"
#include "compressor/script/ccscript_rewrite.h"
#include "compressor/script/run_pieces.h"
#include "gametext/file_error.h"
#include "systemtext/utf8_path.h"

namespace scriptjobs {
namespace {

// Each run of text, with its module, and each code already written.
template <typename RunTaker, typename CodeTaker>
void ForEachTextPart(const std::vector<LoadedCcsModule>& modules, const RunTaker& run,
                     const CodeTaker& code) {
  for (const LoadedCcsModule& read : modules) {
    compressor::ForEachCcsPart(read.module, [&](const compressor::CcsPart& part) {
      if (const auto* text = std::get_if<compressor::CcsTextRun>(&part)) {
        run(read.file, *text);
      } else if (const auto* group = std::get_if<compressor::CcsCodeGroup>(&part)) {
        code(group->entry);
      }
    });
  }
}

}  // namespace

compressor::CcsCounts CountsOf(const std::vector<LoadedCcsModule>& modules) {
  compressor::CcsCounts counts;
  for (const LoadedCcsModule& read : modules) {
    counts += read.module.counts;
  }
  return counts;
}

CcsModulesLoaded LoadCcsModulesAt(const std::vector<std::filesystem::path>& paths,
                                  const gametext::ByteFileOpener& open) {
  auto found = FindCcsModuleFiles(paths);
  if (auto* refusal = std::get_if<CcsModuleFilesRefusal>(&found)) {
    return std::move(*refusal);
  }
  const auto& files = std::get<std::vector<CcsModuleFile>>(found);
  if (files.empty()) {
    return NoCcsModuleFound{};
  }
  auto read = LoadCcsModuleFiles(files, open);
  if (auto* unreadable = std::get_if<ScriptUnreadable>(&read)) {
    return std::move(*unreadable);
  }
  if (auto* refused = std::get_if<CcsModulesRefused>(&read)) {
    return std::move(*refused);
  }
  return std::get<std::vector<LoadedCcsModule>>(std::move(read));
}

std::string CcsPlacePrefix(const CcsModuleFile& file, std::size_t line) {
  return ScriptPlace{systemtext::Utf8FromPath(file.path), line}.Prefix();
}

std::variant<std::vector<LoadedCcsModule>, ScriptUnreadable, CcsModulesRefused> LoadCcsModuleFiles(
    const std::vector<CcsModuleFile>& files, const gametext::ByteFileOpener& open) {
  std::vector<LoadedCcsModule> modules;
  CcsModulesRefused refused;
  for (const CcsModuleFile& file : files) {
    auto text = ReadScriptText(file.path, open);
    if (auto* unreadable = std::get_if<ScriptUnreadable>(&text)) {
      return std::move(*unreadable);
    }
    auto read = compressor::ParseCcsModule(std::move(std::get<ScriptText>(text).bytes));
    if (const auto* fault = std::get_if<compressor::CcsFault>(&read)) {
      refused.messages.push_back(CcsPlacePrefix(file, fault->line) +
                                 compressor::CcsFaultMessage(*fault));
      continue;
    }
    modules.push_back({file, std::move(std::get<compressor::CcsModule>(read))});
  }
  if (!refused.messages.empty()) {
    return refused;
  }
  return modules;
}

std::variant<CcsUsage, TemporaryFileFailed> UsageOfCcsModules(
    const std::vector<LoadedCcsModule>& modules, const compressor::Dictionary& dictionary,
    compressor::EncoderKind encoding, const compressor::EncoderFactory& makeEncoder) {
  // A run holds no group: whatever the module writes in brackets is not text.
  EntryUsageTally tally(dictionary, encoding, false, makeEncoder);
  CcsUsage usage;
  try {
    ForEachTextPart(
        modules,
        [&](const CcsModuleFile& file, const compressor::CcsTextRun& run) {
          compressor::ForEachRunPiece(run.text,
                                      [&tally](std::string_view piece) { tally.Feed(piece); });
          if (const auto refusal = tally.FinishLine()) {
            usage.refusedRuns.push_back(CcsPlacePrefix(file, run.line) + *refusal);
          }
        },
        [&](std::size_t entry) { tally.CountUse(entry); });
  } catch (const gametext::FileError& error) {
    return TemporaryFileFailed{error};
  }
  usage.rows = tally.Rows();
  usage.figures = tally.Figures();
  usage.counts = CountsOf(modules);
  return usage;
}

std::vector<std::string> FeedCcsModules(const std::vector<LoadedCcsModule>& modules,
                                        FitScript& script) {
  std::vector<std::string> refused;
  ForEachTextPart(
      modules,
      [&](const CcsModuleFile& file, const compressor::CcsTextRun& run) {
        compressor::ForEachRunPiece(run.text,
                                    [&script](std::string_view piece) { script.Feed(piece); });
        if (const auto refusal = script.FinishLine()) {
          refused.push_back(CcsPlacePrefix(file, run.line) + *refusal);
        }
      },
      [&](std::size_t entry) { script.KeepEntry(entry); });
  return refused;
}

std::vector<std::string> CcsFitSummary(const compressor::CcsCounts& counts, std::size_t refusedRuns,
                                       std::size_t changed, std::size_t freeSlots,
                                       const compressor::FitResult& result) {
  const std::size_t codeBytes = counts.CodeBytes();
  std::vector<std::string> summary{
      "Fitted to " + std::to_string(counts.modules) + " modules, " +
      std::to_string(counts.textStrings) + " text strings (" + std::to_string(counts.textBytes) +
      " characters, " + std::to_string(codeBytes) + " code bytes); " + std::to_string(changed) +
      " of " + std::to_string(freeSlots) + " free entries change."};
  for (std::string& sentence : FitSizeSentences(codeBytes, result)) {
    summary.push_back(std::move(sentence));
  }
  if (refusedRuns > 0) {
    summary.push_back(std::to_string(refusedRuns) +
                      (refusedRuns == 1 ? " run of text was" : " runs of text were") +
                      " refused and left out.");
  }
  return summary;
}

CcsRewrite CompressCcsModules(const std::vector<LoadedCcsModule>& modules,
                              const compressor::Dictionary& dictionary,
                              compressor::EncoderKind encoding,
                              const compressor::EncoderFactory& makeEncoder) {
  std::vector<std::string> rewritten;
  CcsModulesRefused refused;
  try {
    for (const LoadedCcsModule& read : modules) {
      auto compressed =
          compressor::CompressCcsModule(read.module, dictionary, encoding, makeEncoder);
      if (const auto* guard = std::get_if<compressor::CcsGuardRefusal>(&compressed)) {
        refused.messages.push_back(
            CcsPlacePrefix(read.file, guard->line) +
            "Internal error: the codes do not give back the text. Nothing is written.");
        continue;
      }
      rewritten.push_back(std::move(std::get<compressor::CompressedCcsModule>(compressed).bytes));
    }
  } catch (const gametext::FileError& error) {
    return TemporaryFileFailed{error};
  }
  if (!refused.messages.empty()) {
    return refused;
  }
  return rewritten;
}

CcsRewrite DecompressCcsModules(const std::vector<LoadedCcsModule>& modules,
                                const compressor::Dictionary& dictionary,
                                const std::string& tableName) {
  std::vector<std::string> rewritten;
  CcsModulesRefused refused;
  for (const LoadedCcsModule& read : modules) {
    auto text = compressor::DecompressCcsModule(read.module, dictionary);
    if (const auto* code = std::get_if<compressor::CcsCodeRefusal>(&text)) {
      refused.messages.push_back(CcsPlacePrefix(read.file, code->line) +
                                 compressor::DecompressionMessage(code->refusal, tableName));
      continue;
    }
    rewritten.push_back(std::move(std::get<std::string>(text)));
  }
  if (!refused.messages.empty()) {
    return refused;
  }
  return rewritten;
}

}  // namespace scriptjobs
