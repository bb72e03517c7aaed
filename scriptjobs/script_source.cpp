// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptjobs/script_source.h"

#include <utility>

#include "compressor/script/run_pieces.h"
#include "gametext/file_error.h"

namespace scriptjobs {
namespace {

// A module's runs of text as lines and its codes as uses; the refusals are
// kept until every module is known to be without a fault.
template <typename Taker>
void WalkModule(const LoadedCcsModule& read, Taker& taker, std::vector<std::string>& refusals) {
  // Parts that are neither a text run nor a code group fall through both tests and reach no taker.
  compressor::ForEachCcsPart(read.module, [&](const compressor::CcsPart& part) {
    if (const auto* run = std::get_if<compressor::CcsTextRun>(&part)) {
      compressor::ForEachRunPiece(run->text,
                                  [&taker](std::string_view piece) { taker.Feed(piece); });
      // Each run is finished as a line of its own, so text on either side of a code is not joined.
      // The refusal names the run's line in the module.
      if (const auto refusal = taker.FinishLine()) {
        refusals.push_back(CcsPlacePrefix(read.file, run->line) + *refusal);
      }
    } else if (const auto* group = std::get_if<compressor::CcsCodeGroup>(&part)) {
      taker.HeldCode(group->entry);
    }
  });
}

// What each entry earns: a code already written is a use.
struct UsageTaker {
  // A reference: the taker is a thin adapter, and the tally stays with `Usage`, which reads it
  // once the walk is over.
  EntryUsageTally& tally;
  void Feed(std::string_view piece) { tally.Feed(piece); }
  std::optional<std::string> FinishLine() { return tally.FinishLine(); }
  void HeldCode(std::size_t entry) { tally.CountUse(entry); }
};

// What a fit sees: a code already written is an entry to keep.
struct FitTaker {
  FitScript& script;
  void Feed(std::string_view piece) { script.Feed(piece); }
  std::optional<std::string> FinishLine() { return script.FinishLine(); }
  // The entry is kept from being given away by the fit, since the module already refers to it by
  // its number.
  void HeldCode(std::size_t entry) { script.KeepEntry(entry); }
};

}  // namespace

ScriptSource ScriptSource::HeldScripts(std::vector<ScriptText> scripts) {
  return ScriptSource(HeldScriptsForm{std::move(scripts)});
}

ScriptSource ScriptSource::HeldModules(std::vector<LoadedCcsModule> modules) {
  // Counted before the modules are moved into the form; counting afterwards would look at a
  // moved-from vector.
  compressor::CcsCounts counts = CountsOf(modules);
  return ScriptSource(HeldModulesForm{std::move(modules), counts});
}

ScriptSource ScriptSource::ScriptFiles(std::vector<std::filesystem::path> files, std::istream& in,
                                       gametext::ByteFileOpener open) {
  // Nothing is read yet. Each job opens the files anew, while `in` goes on from where the last job
  // left it. It is held as a pointer so that the form stays assignable.
  return ScriptSource(ScriptFilesForm{std::move(files), &in, std::move(open)});
}

ScriptSource ScriptSource::ModuleFiles(std::vector<CcsModuleFile> files,
                                       gametext::ByteFileOpener open,
                                       std::optional<CcsDictionaryInUse> inUse) {
  return ScriptSource(ModuleFilesForm{std::move(files), std::move(open), std::move(inUse)});
}

// Tells whether something is open, not whether it has characters: one held script of zero bytes
// gives true, and it is `PrepareFit` that then finds no text to fit.
bool ScriptSource::HasText() const {
  if (const auto* scripts = std::get_if<HeldScriptsForm>(&form_)) {
    return !scripts->scripts.empty();
  }
  if (const auto* modules = std::get_if<HeldModulesForm>(&form_)) {
    return !modules->modules.empty();
  }
  // Files not read yet: standard input stands for no file given.
  return !std::holds_alternative<std::monostate>(form_);
}

bool ScriptSource::OfModules() const {
  return std::holds_alternative<HeldModulesForm>(form_) ||
         std::holds_alternative<ModuleFilesForm>(form_);
}

// Also true when nothing is open, since that is no module form.
bool ScriptSource::ChoosesGroups() const {
  return !OfModules();
}

template <typename Taker>
ScriptSource::WalkOutcome ScriptSource::Walk(Taker& taker, const RefusalTaker& refused) const {
  const auto piece = [&taker](std::string_view part) { taker.Feed(part); };
  const auto endLine = [&](const ScriptPlace& place) {
    // Every line must be finished, refused or not, since this call is what closes it in the taker.
    // A script's refusal goes out at once, so it may precede a later file's failure.
    if (const auto refusal = taker.FinishLine()) {
      refused(place.Prefix() + *refusal);
    }
  };
  // Module refusals gather here over the whole walk. On each early return below they are dropped,
  // so a caller does not hear of refused lines from modules that end in a fault.
  std::vector<std::string> moduleRefusals;
  const auto handModuleRefusals = [&] {
    for (std::string& refusal : moduleRefusals) {
      refused(std::move(refusal));
    }
  };
  if (const auto* files = std::get_if<ScriptFilesForm>(&form_)) {
    std::vector<TextFileUnreadable> unreadable;
    try {
      unreadable = ReadScript(files->files, *files->in, piece, endLine, files->open);
    } catch (const gametext::FileError& error) {
      // The script's own files are returned by ReadScript; only the
      // encoder's temporary files fail here.
      return TemporaryFileFailed{error};
    }
    // Lines of the files before the failure have already reached the taker, so its contents are
    // partial; both jobs return here without using them.
    if (!unreadable.empty()) {
      return ScriptFilesUnreadable{std::move(unreadable)};
    }
    return std::nullopt;
  }
  if (const auto* scripts = std::get_if<HeldScriptsForm>(&form_)) {
    // The bytes are in memory, so a `FileError` here comes from the taker and not from the script.
    try {
      ForEachScriptLine(scripts->scripts, piece, endLine);
    } catch (const gametext::FileError& error) {
      return TemporaryFileFailed{error};
    }
    return std::nullopt;
  }
  if (const auto* modules = std::get_if<HeldModulesForm>(&form_)) {
    try {
      for (const LoadedCcsModule& read : modules->modules) {
        WalkModule(read, taker, moduleRefusals);
      }
    } catch (const gametext::FileError& error) {
      return TemporaryFileFailed{error};
    }
    handModuleRefusals();
    // The counts made when the source was built; the held modules do not change between jobs.
    return modules->counts;
  }
  if (const auto* files = std::get_if<ModuleFilesForm>(&form_)) {
    std::optional<TemporaryFileFailed> failed;
    auto walked = WalkCcsModules(
        files->files,
        [&](const LoadedCcsModule& read) {
          // After a failure the taker is fed no more, as its line was broken off, but the callback
          // still returns true so that the walk goes on.
          if (!failed) {
            try {
              WalkModule(read, taker, moduleRefusals);
            } catch (const gametext::FileError& error) {
              // The rest is still read: a module's fault is said first.
              failed = TemporaryFileFailed{error};
            }
          }
          return true;
        },
        files->open, files->inUse ? &*files->inUse : nullptr);
    // The order of these checks sets which problem is told. If a temporary file fails in module 1
    // of 3 and module 3 has a fault, the fault is returned and the failure dropped.
    if (auto* unreadable = std::get_if<TextFileUnreadable>(&walked)) {
      return std::move(*unreadable);
    }
    if (auto* faults = std::get_if<CcsModulesRefused>(&walked)) {
      return std::move(*faults);
    }
    if (failed) {
      return std::move(*failed);
    }
    handModuleRefusals();
    return std::get<compressor::CcsCounts>(walked);
  }
  // Nothing open: the taker has seen nothing, and the empty optional is the same answer that
  // scripts give.
  return std::nullopt;
}

ScriptSource::UsageOutcome ScriptSource::Usage(const compressor::Dictionary& dictionary,
                                               compressor::EncoderKind encoding, bool readGroups,
                                               const compressor::EncoderFactory& makeEncoder,
                                               const RefusalTaker& refused) const {
  // A run of a module holds no group: what a module writes in brackets is
  // not text.
  EntryUsageTally tally(dictionary, encoding, readGroups && ChoosesGroups(), makeEncoder);
  ScriptUsage usage;
  UsageTaker taker{tally};
  // Without a caller's taker, the refusals land in `usage`, which must thus exist before the walk.
  // With one, `usage.refusedText` stays empty.
  auto walked = Walk(
      taker, refused ? refused : [&usage](std::string message) {
        usage.refusedText.push_back(std::move(message));
      });
  if (auto* unreadable = std::get_if<ScriptFilesUnreadable>(&walked)) {
    return std::move(*unreadable);
  }
  if (auto* unreadable = std::get_if<TextFileUnreadable>(&walked)) {
    return std::move(*unreadable);
  }
  if (auto* faults = std::get_if<CcsModulesRefused>(&walked)) {
    return std::move(*faults);
  }
  if (auto* failed = std::get_if<TemporaryFileFailed>(&walked)) {
    return std::move(*failed);
  }
  // Read after the last line was finished and every failure ruled out, so the rows and figures
  // cover the whole text.
  usage.rows = tally.Rows();
  usage.figures = tally.Figures();
  // The checks above leave this one alternative. One added to `WalkOutcome` needs its own check,
  // or `std::get` throws `std::bad_variant_access` here.
  usage.modules = std::get<std::optional<compressor::CcsCounts>>(walked);
  return usage;
}

ScriptSource::FitPreparation ScriptSource::PrepareFit(const compressor::RomDictionary& dictionary,
                                                      bool readGroups,
                                                      compressor::EncoderKind encoding,
                                                      std::set<std::size_t> kept,
                                                      const RefusalTaker& refused) const {
  // Modules hold no group in their runs of text: what they write in
  // brackets is cut out of the runs before the fit sees them.
  FitScript script(readGroups && ChoosesGroups());
  std::vector<std::string> refusedLines;
  FitTaker taker{script};
  // As in `Usage`, a caller's taker replaces the local list, and the `refusedLines` handed back
  // are then empty.
  auto walked = Walk(
      taker, refused ? refused : [&refusedLines](std::string message) {
        refusedLines.push_back(std::move(message));
      });
  if (auto* unreadable = std::get_if<ScriptFilesUnreadable>(&walked)) {
    return std::move(*unreadable);
  }
  if (auto* unreadable = std::get_if<TextFileUnreadable>(&walked)) {
    return std::move(*unreadable);
  }
  if (auto* faults = std::get_if<CcsModulesRefused>(&walked)) {
    return std::move(*faults);
  }
  // `FitPreparation` has no alternative for this, so the error leaves as an exception.
  if (const auto* failed = std::get_if<TemporaryFileFailed>(&walked)) {
    // A fit's script encodes nothing while it is read: no temporary file.
    throw failed->error;
  }
  // The refused lines go along, so the caller can still show why a text that has lines gave
  // nothing to fit.
  if (script.Figures().characters == 0) {
    return NoTextToFit{std::move(refusedLines)};
  }
  const FitScriptFigures figures = script.Figures();
  compressor::FitRequest request = MakeFitRequest(script, dictionary, std::move(kept), encoding);
  // Taken before `request` is moved: the braces below are evaluated left to right, so asking there
  // would read a moved-from request.
  const std::size_t freeSlots = request.freeSlots.size();
  return PreparedFit{std::move(request),
                     {figures, std::get<std::optional<compressor::CcsCounts>>(walked), freeSlots},
                     std::move(refusedLines)};
}

}  // namespace scriptjobs
