// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptjobs/ccs_module_jobs.h"

#include <utility>

#include "compressor/decoding/decompress_codes.h"
#include "compressor/script/ccscript_dictionary_line.h"
#include "compressor/script/ccscript_rewrite.h"
#include "compressor/script/run_pieces.h"
#include "gametext/file_error.h"
#include "housewords/file_words.h"
#include "systemtext/utf8_path.h"

namespace scriptjobs {

compressor::CcsCounts CountsOf(const std::vector<LoadedCcsModule>& modules) {
  compressor::CcsCounts counts;
  for (const LoadedCcsModule& read : modules) {
    counts += read.module.counts;
  }
  return counts;
}

// Each way to fail comes back as an alternative of its own, so that a caller can tell wrong paths,
// no modules, an unreadable file and refused modules apart. Folders are listed from the disk
// whatever `open` is, since the default lister is used.
CcsModulesLoaded LoadCcsModulesAt(const std::vector<std::filesystem::path>& paths,
                                  const gametext::ByteFileOpener& open,
                                  const CcsDictionaryInUse* inUse) {
  auto found = FindCcsModuleFiles(paths);
  if (auto* refusal = std::get_if<CcsModuleFilesRefusal>(&found)) {
    return std::move(*refusal);
  }
  const auto& files = std::get<std::vector<CcsModuleFile>>(found);
  // A folder without modules is no refusal to FindCcsModuleFiles, which gives an empty list for
  // it, so that case is told here.
  if (files.empty()) {
    return NoCcsModuleFound{};
  }
  auto read = LoadCcsModuleFiles(files, open, inUse);
  if (auto* unreadable = std::get_if<TextFileUnreadable>(&read)) {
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

// Reads, parses and hands on one module at a time, so that memory holds a single module unless
// `take` keeps what it gets. Faults and dictionary refusals are gathered over all the files, so
// that the user sees them together.
std::variant<compressor::CcsCounts, TextFileUnreadable, CcsModulesRefused> WalkCcsModules(
    const std::vector<CcsModuleFile>& files, const CcsModuleTaker& take,
    const gametext::ByteFileOpener& open, const CcsDictionaryInUse* inUse) {
  compressor::CcsCounts counts;
  CcsModulesRefused refused;
  for (const CcsModuleFile& file : files) {
    std::variant<compressor::CcsModule, compressor::CcsFault> read;
    {
      auto text = ReadScriptText(file.path, open);
      // Unlike a fault in a module, an unreadable file ends the walk at once, and the messages
      // gathered so far are dropped.
      if (auto* unreadable = std::get_if<TextFileUnreadable>(&text)) {
        return std::move(*unreadable);
      }
      // The bytes go before the module is handed on: one copy of it at most.
      read = compressor::ParseCcsModule(std::move(std::get<ScriptText>(text).bytes));
    }
    if (const auto* fault = std::get_if<compressor::CcsFault>(&read)) {
      refused.messages.push_back(CcsPlacePrefix(file, fault->line) +
                                 compressor::CcsFaultMessage(*fault));
      continue;
    }
    // May replace the parsed module with its written-out text, so it must run before the counts
    // are added and the module is taken.
    if (auto refusal =
            ReadThroughDictionaryLine(file, std::get<compressor::CcsModule>(read), inUse)) {
      refused.messages.push_back(std::move(*refusal));
      continue;
    }
    // After the first refusal the remaining files are still read for their own faults but not
    // handed on. Modules before it have been taken already: with a fault in the second of three
    // files, `take` sees the first only. A taker must therefore keep its work provisional until
    // the walk returns counts.
    if (!refused.messages.empty()) {
      continue;
    }
    LoadedCcsModule module{file, std::get<compressor::CcsModule>(std::move(read)),
                           inUse != nullptr};
    // Counted before the call, because `take` gets the module by non-const reference and may move
    // it away, as LoadCcsModuleFiles does.
    counts += module.module.counts;
    // A taker that returns false ends the walk without error: the counts include its module, and
    // the files after it are neither read nor checked.
    if (!take(module)) {
      break;
    }
  }
  if (!refused.messages.empty()) {
    return refused;
  }
  return counts;
}

std::variant<std::vector<LoadedCcsModule>, TextFileUnreadable, CcsModulesRefused>
LoadCcsModuleFiles(const std::vector<CcsModuleFile>& files, const gametext::ByteFileOpener& open,
                   const CcsDictionaryInUse* inUse) {
  std::vector<LoadedCcsModule> modules;
  // The walk's own counts are not passed on; CountsOf can add them up again from the modules.
  auto walked = WalkCcsModules(
      files,
      [&](LoadedCcsModule& read) {
        modules.push_back(std::move(read));
        return true;
      },
      open, inUse);
  // On either failure the modules gathered so far are dropped, so a caller gets all of them or
  // none.
  if (auto* unreadable = std::get_if<TextFileUnreadable>(&walked)) {
    return std::move(*unreadable);
  }
  if (auto* refused = std::get_if<CcsModulesRefused>(&walked)) {
    return std::move(*refused);
  }
  return modules;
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

// Gives the bytes as CompressCcsModule made them. CompressCcsModuleNamingDictionary is the variant
// that also writes the dictionary line.
CcsModuleRewrite CompressOneCcsModule(const LoadedCcsModule& read,
                                      const compressor::Dictionary& dictionary,
                                      compressor::EncoderKind encoding,
                                      const compressor::EncoderFactory& makeEncoder) {
  auto compressed = compressor::CompressCcsModule(read.module, dictionary, encoding, makeEncoder);
  // The codes did not expand back to the text they were made from. That is a fault of the program
  // and not of the module, so the message says so while still giving the place.
  if (const auto* guard = std::get_if<compressor::CcsGuardRefusal>(&compressed)) {
    return CcsModuleRefusal{
        CcsPlacePrefix(read.file, guard->line) +
        "Internal error: the codes do not give back the text. Nothing is written."};
  }
  return std::move(std::get<compressor::CompressedCcsModule>(compressed).bytes);
}

CcsModuleRewrite DecompressOneCcsModule(const LoadedCcsModule& read,
                                        const compressor::Dictionary& dictionary,
                                        const std::string& tableName) {
  auto text = compressor::DecompressCcsModule(read.module, dictionary);
  if (const auto* code = std::get_if<compressor::CcsCodeRefusal>(&text)) {
    return CcsModuleRefusal{CcsPlacePrefix(read.file, code->line) +
                            compressor::DecompressionMessage(code->refusal, tableName)};
  }
  // Once the codes are written out the text no longer depends on a dictionary, so the line that
  // names one is taken off.
  return compressor::WithoutCcsDictionaryLine(std::get<std::string>(text));
}

std::variant<CompressedCcsModuleText, CcsModuleRefusal> CompressCcsModuleNamingDictionary(
    const LoadedCcsModule& read, const compressor::Dictionary& dictionary,
    const compressor::CcsDictionaryLine& line, const compressor::EncoderFactory& makeEncoder) {
  // The encoding comes from the same `line` that is written into the result, so what the module
  // says of itself matches how it was made.
  auto compressed =
      compressor::CompressCcsModule(read.module, dictionary, line.encoding, makeEncoder);
  if (const auto* guard = std::get_if<compressor::CcsGuardRefusal>(&compressed)) {
    return CcsModuleRefusal{
        CcsPlacePrefix(read.file, guard->line) +
        "Internal error: the codes do not give back the text. Nothing is written."};
  }
  auto& done = std::get<compressor::CompressedCcsModule>(compressed);
  // The size before compression is the one counted at parsing. For a module read through its
  // dictionary that is the size of the written-out text, not of the codes it came with.
  return CompressedCcsModuleText{compressor::WithCcsDictionaryLine(done.bytes, line),
                                 read.module.counts.textBytes, done.textByteCount};
}

namespace {

// Gives the new texts in the order of `modules`, or none at all. A refusal does not stop the loop,
// so that every refused module is named. A FileError does stop it, and is returned in place of any
// refusals gathered before it.
CcsRewrite RewriteInMemory(const std::vector<LoadedCcsModule>& modules,
                           const CcsModuleRewriter& rewrite) {
  std::vector<std::string> rewritten;
  CcsModulesRefused refused;
  try {
    for (const LoadedCcsModule& read : modules) {
      CcsModuleRewrite one = rewrite(read);
      if (auto* refusal = std::get_if<CcsModuleRefusal>(&one)) {
        refused.messages.push_back(std::move(refusal->message));
        continue;
      }
      rewritten.push_back(std::move(std::get<std::string>(one)));
    }
  } catch (const gametext::FileError& error) {
    return TemporaryFileFailed{error};
  }
  if (!refused.messages.empty()) {
    return refused;
  }
  return rewritten;
}

}  // namespace

CcsRewrite CompressCcsModules(const std::vector<LoadedCcsModule>& modules,
                              const compressor::Dictionary& dictionary,
                              const compressor::CcsDictionaryLine& line,
                              const compressor::EncoderFactory& makeEncoder) {
  // The return type is spelled out because the two returns below have different types, from which
  // none could be deduced.
  return RewriteInMemory(modules, [&](const LoadedCcsModule& read) -> CcsModuleRewrite {
    auto compressed = CompressCcsModuleNamingDictionary(read, dictionary, line, makeEncoder);
    if (auto* refusal = std::get_if<CcsModuleRefusal>(&compressed)) {
      return std::move(*refusal);
    }
    return std::move(std::get<CompressedCcsModuleText>(compressed).bytes);
  });
}

CcsRewrite DecompressCcsModules(const std::vector<LoadedCcsModule>& modules,
                                const compressor::Dictionary& dictionary,
                                const std::string& tableName) {
  return RewriteInMemory(modules, [&](const LoadedCcsModule& read) {
    return DecompressOneCcsModule(read, dictionary, tableName);
  });
}

// Works in two phases. While the walk runs, each new text is written beside its target; only when
// every module has been read, rewritten and written are the files put in place together. Any
// trouble before that abandons them, so one bad module leaves all the targets as they were.
// Without `targets` nothing is placed and the text is handed back in memory.
CcsRewriteOutcome RewriteCcsModules(
    const std::vector<CcsModuleFile>& files,
    const std::optional<std::vector<std::filesystem::path>>& targets,
    const CcsModuleRewriter& rewrite, const gametext::StopAsked& stop,
    const gametext::ByteFileOpener& open, const gametext::FileRemover& remove,
    const CcsDictionaryInUse* inUse) {
  std::optional<NewFilesBeside> beside;
  if (targets) {
    // Prepared before any module is read, so targets that cannot be written to are refused without
    // the work of rewriting.
    auto prepared = NewFilesBeside::For(*targets, open, remove, stop);
    if (auto* refused = std::get_if<FilesPlacement>(&prepared)) {
      return std::move(*refused);
    }
    beside.emplace(std::get<NewFilesBeside>(std::move(prepared)));
  }
  // Each kind of trouble is said as it would be had every module been read
  // and rewritten before any was written: the faults of the modules first,
  // then a failing temporary file, then the rewrite's refusals, and only
  // then a failure to write beside.
  CcsModulesRewritten rewritten;
  std::optional<TemporaryFileFailed> temporaryFailed;
  CcsModulesRefused refused;
  std::optional<FilesPlacement> notWritten;
  bool stopped = false;
  auto walked = WalkCcsModules(
      files,
      [&](const LoadedCcsModule& read) {
        // Asked once for each module, and only when files are being written. `stop` may be empty,
        // and calling an empty one would throw, so it is tested first.
        if (beside && stop && stop()) {
          stopped = true;
          return false;
        }
        // No more rewriting after a temporary file has failed, but the walk goes on: if the first
        // module meets that failure and the third has a fault, the fault is what gets reported, so
        // the third must still be read.
        if (temporaryFailed) {
          return true;
        }
        CcsModuleRewrite one;
        try {
          one = rewrite(read);
        } catch (const gametext::FileError& error) {
          // Caught here and not around the walk, so that the remaining files are still checked for
          // faults.
          temporaryFailed = TemporaryFileFailed{error};
          return true;
        }
        if (auto* refusal = std::get_if<CcsModuleRefusal>(&one)) {
          refused.messages.push_back(std::move(refusal->message));
          return true;
        }
        // Later modules are still rewritten after a refusal or a failed write, since their
        // refusals belong in the report too, but their text is no longer of use and is dropped.
        if (!refused.messages.empty() || notWritten) {
          return true;
        }
        std::string& text = std::get<std::string>(one);
        // In memory there is room for one text, and each module replaces the one before. With
        // targets, Add is told only the text and not where it goes, so `targets` must follow the
        // order of `files`.
        if (!beside) {
          rewritten.written = std::move(text);
        } else if (auto failed = beside->Add(text)) {
          // A stop noticed during the write ends the walk at once. Any other failure to write lets
          // it go on, because a fault or refusal in a later module is reported ahead of it.
          if (std::holds_alternative<FilesStopped>(*failed)) {
            notWritten = std::move(*failed);
            stopped = true;
            return false;
          }
          notWritten = std::move(*failed);
        }
        return true;
      },
      open, inUse);
  // A stop is handled before the other outcomes, because the walk was cut short and the troubles
  // gathered are not the full list. A failure already held in `notWritten` is returned as it
  // stands.
  if (stopped) {
    if (notWritten) {
      return std::move(*notWritten);
    }
    // `stopped` is set only where `beside` exists, and that is made only from `targets`, so both
    // may be dereferenced here.
    return FilesPlacement(FilesStopped{{}, *targets, beside->Abandon()});
  }
  // Whatever stands beside goes before anything is said.
  std::vector<std::filesystem::path> leftBehind;
  const bool anyTrouble = !std::holds_alternative<compressor::CcsCounts>(walked) ||
                          temporaryFailed || !refused.messages.empty() || notWritten;
  // Runs once the walk is over, so no new file can be added after the removal. What could not be
  // removed is kept for the messages.
  if (beside && anyTrouble) {
    leftBehind = beside->Abandon();
  }
  const auto withLeftBehind = [&](CcsModulesRefused said) {
    for (const std::filesystem::path& file : leftBehind) {
      said.messages.push_back("Could not remove " + housewords::FileNameWords(file) + ".");
    }
    return said;
  };
  // The order of these checks carries out the precedence set out above the walk; moving one
  // changes which trouble the user is told of when several occur.
  if (auto* unreadable = std::get_if<TextFileUnreadable>(&walked)) {
    return std::move(*unreadable);
  }
  if (auto* faults = std::get_if<CcsModulesRefused>(&walked)) {
    return withLeftBehind(std::move(*faults));
  }
  if (temporaryFailed) {
    return std::move(*temporaryFailed);
  }
  if (!refused.messages.empty()) {
    return withLeftBehind(std::move(refused));
  }
  if (notWritten) {
    return std::move(*notWritten);
  }
  // Reached only when no trouble was found, so each file's new text is complete before the first
  // target is touched.
  if (beside) {
    return beside->PlaceAll();
  }
  return rewritten;
}

}  // namespace scriptjobs
