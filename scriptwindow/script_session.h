// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "compressor/dictionary/rom_dictionary.h"
#include "compressor/encoding/make_encoder.h"
#include "compressor/fit/dictionary_fit.h"
#include "scriptjobs/background_fit.h"
#include "scriptjobs/ccs_module_jobs.h"
#include "scriptjobs/fit_script.h"
#include "scriptjobs/prepared_fit.h"
#include "scriptjobs/script_input.h"
#include "scriptjobs/script_source.h"
#include "scriptjobs/temporary_file_failed.h"
#include "scriptjobs/usage_tally.h"
#include "scriptwindow/apply_proposal.h"

namespace scriptwindow {

// How the scripts are read and compressed.
struct ScriptSettings {
  bool readGroups = true;
  compressor::EncoderKind encoding = compressor::EncoderKind::kShortest;

  friend bool operator==(const ScriptSettings&, const ScriptSettings&) = default;
};

// A finished fit, for the files and settings it was made with: any change to
// either drops it.
struct FinishedFit {
  gametext::CompressionTable seen;  // the image's dictionary the fit started from
  compressor::FitResult result;
  scriptjobs::Proposal proposal;
  std::vector<std::string> summary;    // the sentences `tarvex-cli fit` says after it
  scriptjobs::ScriptUsage usageAfter;  // the scripts with the fitted dictionary
  std::set<std::size_t> kept;          // what the fit was told to keep
};

// One changed entry as the window lists it: what the entry saves on the
// scripts now and what its new text would save with the whole proposal.
struct ProposalRow {
  std::size_t index;
  std::string oldText;
  std::string newText;
  std::int64_t oldSaves;
  std::int64_t newSaves;
  bool keep;  // ticked: the next fit keeps the old text

  friend bool operator==(const ProposalRow&, const ProposalRow&) = default;
};

// What the user may do at this moment.
struct CommandStates {
  bool openFiles = false;  // images, scripts, drops
  bool changeSettings = false;
  bool chooseCodes = false;  // modules always read their groups as codes
  bool fit = false;
  bool fitAgain = false;
  bool searchLonger = false;
  bool cancel = false;
  bool apply = false;
  bool chooseCopy = false;
  bool saveCompressed = false;
  bool saveProposal = false;

  friend bool operator==(const CommandStates&, const CommandStates&) = default;
};

// How a run of the fit ended, once the window collects it.
struct FitShown {};
struct FitCancelledOnItsWay {};  // cancelled by the fit itself; nothing to show
struct FitFailed {
  std::string what;
};
using FitEnding =
    std::variant<FitShown, FitCancelledOnItsWay, FitFailed, scriptjobs::TemporaryFileFailed>;

// Everything the script window holds, without a widget: the image and its
// dictionary, the scripts, the settings, the usage, the running fit and the
// proposal with the entries ticked to keep. The window shows it and turns the
// user's commands into calls on it; each call keeps it consistent (opening a
// file or changing a setting drops a fit made for the old ones).
class ScriptSession {
 public:
  // `fit` runs on the fit's thread: the real one, or in a test one of its own.
  explicit ScriptSession(
      scriptjobs::BackgroundFit::Fit fit = compressor::FitDictionaryUnlessCancelled,
      compressor::EncoderFactory makeEncoder = compressor::MakeEncoder);
  ~ScriptSession();
  ScriptSession(const ScriptSession&) = delete;
  ScriptSession& operator=(const ScriptSession&) = delete;

  // ---- Files and settings
  void OpenImage(const std::filesystem::path& image, bool loadsOtherTitle,
                 compressor::RomDictionary dictionary);
  // The image as read again after a write; nothing when that read failed,
  // and the image is then closed.
  void ReplaceDictionary(std::optional<compressor::RomDictionary> dictionary);
  // Scripts and CCScript modules take each other's place: the window works
  // on one or the other.
  void OpenScripts(std::vector<scriptjobs::ScriptText> scripts);
  void OpenModules(std::vector<scriptjobs::LoadedCcsModule> modules);
  void ChangeSettings(const ScriptSettings& settings);

  const std::optional<std::filesystem::path>& Image() const { return image_; }
  bool LoadsOtherTitle() const { return loadsOtherTitle_; }
  const std::optional<compressor::RomDictionary>& Dictionary() const { return dictionary_; }
  // The scripts or the modules open.
  const scriptjobs::ScriptSource& Text() const { return text_; }
  bool HasText() const { return text_.HasText(); }
  const ScriptSettings& Settings() const { return settings_; }
  // What compresses the text, for the usage, the fit and what is saved.
  const compressor::EncoderFactory& Encoders() const { return makeEncoder_; }

  // ---- What each entry earns
  // Counts the scripts with the image's dictionary; with no image there is
  // no usage. A temporary file's failure leaves no usage either. Of modules,
  // the refused lines are the refused runs of text.
  std::optional<scriptjobs::TemporaryFileFailed> CountUsage();
  const std::optional<scriptjobs::ScriptUsage>& Usage() const { return usage_; }

  // ---- The fit
  // Starts a fit of the free entries; `again` keeps what the shown fit kept
  // and every entry ticked in it.
  std::optional<scriptjobs::NoTextToFit> StartFit(bool again);
  // Starts the longer search from the shown proposal, keeping what Fit
  // again keeps: those entries hold the image's texts, every other free
  // entry starts from the proposal's. Its outcome is shown as a fit's, with
  // the sizes before still those with the image's dictionary. With nothing
  // ticked it is never larger than the shown proposal.
  std::optional<scriptjobs::NoTextToFit> StartLongerSearch();
  bool IsFitting() const { return run_ != nullptr; }
  bool FitHasEnded() const;
  std::optional<compressor::FitProgress> Progress() const;
  // What the running fit's summary will count beside its text; 0 when none runs.
  std::uint64_t FitCodeBytes() const;
  // Stops the running fit; nothing of it is shown.
  void CancelFit();
  // Takes the ended fit's outcome and, when it gave a dictionary, makes it
  // the shown fit. Call once FitHasEnded.
  FitEnding CollectFit();
  const std::optional<FinishedFit>& Fit() const { return fit_; }
  void DropFit();

  std::vector<ProposalRow> Proposal() const;
  void Keep(std::size_t index, bool keep);
  const std::set<std::size_t>& Ticked() const { return ticked_; }

  CommandStates Commands() const;

  // The apply of the shown fit; only when Commands().apply.
  ApplyRequest MakeApplyRequest(bool saveCopy) const;

 private:
  std::variant<scriptjobs::ScriptUsage, scriptjobs::TemporaryFileFailed> UsageWith(
      const compressor::Dictionary& dictionary) const;
  // The entries the shown fit kept and those ticked in it.
  std::set<std::size_t> KeptAgain() const;
  // Starts the fit `prepared` asks for, `kept` being what it keeps.
  void StartRun(scriptjobs::PreparedFit prepared, std::set<std::size_t> kept,
                std::optional<compressor::ScriptSizes> imageSizes);

  const scriptjobs::BackgroundFit::Fit fitFunction_;
  const compressor::EncoderFactory makeEncoder_;

  std::optional<std::filesystem::path> image_;
  bool loadsOtherTitle_ = false;  // the user chose to load an image of another title
  std::optional<compressor::RomDictionary> dictionary_;
  scriptjobs::ScriptSource text_;
  ScriptSettings settings_;
  std::optional<scriptjobs::ScriptUsage> usage_;
  std::optional<FinishedFit> fit_;
  std::set<std::size_t> ticked_;

  // The running fit and what it was started from, which its outcome is shown
  // with.
  struct RunningFit {
    gametext::CompressionTable seen;
    scriptjobs::FitSummaryBasis summary;
    std::set<std::size_t> kept;
    // Of a longer search, which starts from the proposal: the sizes with the
    // image's dictionary, which its summary says as a fit's does.
    std::optional<compressor::ScriptSizes> imageSizes;
  };
  std::optional<RunningFit> started_;
  std::unique_ptr<scriptjobs::BackgroundFit> run_;  // last: goes first, cancelling its thread
};

}  // namespace scriptwindow
