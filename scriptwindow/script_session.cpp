// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptwindow/script_session.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "compressor/dictionary/dictionary.h"

namespace scriptwindow {
namespace {

// What `index` saves in `usage`; its rows are found by their entry, not by
// where they stand.
std::int64_t SavedBy(const std::optional<scriptjobs::ScriptUsage>& usage, std::size_t index) {
  // No usage counts as 0, and so does an entry without a row, so a caller cannot tell either from
  // an entry that saves nothing.
  if (!usage) {
    return 0;
  }
  const auto row =
      std::find_if(usage->rows.begin(), usage->rows.end(),
                   [index](const scriptjobs::EntryUsageRow& r) { return r.index == index; });
  return row == usage->rows.end() ? 0 : row->saved;
}

}  // namespace

ScriptSession::ScriptSession(scriptjobs::BackgroundFit::Fit fit,
                             compressor::EncoderFactory makeEncoder)
    : fitFunction_(std::move(fit)), makeEncoder_(std::move(makeEncoder)) {}

ScriptSession::~ScriptSession() = default;

// Leaves usage_ as it was, counted with the dictionary before; the caller runs CountUsage
// afterwards. The same holds for the other calls here that change the dictionary, the text or the
// settings.
void ScriptSession::OpenImage(const std::filesystem::path& image, bool loadsOtherTitle,
                              compressor::RomDictionary dictionary) {
  image_ = image;
  loadsOtherTitle_ = loadsOtherTitle;
  dictionary_ = std::move(dictionary);
  DropFit();
}

void ScriptSession::ReplaceDictionary(std::optional<compressor::RomDictionary> dictionary) {
  dictionary_ = std::move(dictionary);
  // image_ and dictionary_ are emptied together, so code that has found a dictionary may go on to
  // read the image's path.
  if (!dictionary_) {
    image_.reset();
    loadsOtherTitle_ = false;
  }
  DropFit();
}

void ScriptSession::OpenScripts(std::vector<scriptjobs::ScriptText> scripts) {
  text_ = scriptjobs::ScriptSource::HeldScripts(std::move(scripts));
  DropFit();
}

void ScriptSession::OpenModules(std::vector<scriptjobs::LoadedCcsModule> modules) {
  text_ = scriptjobs::ScriptSource::HeldModules(std::move(modules));
  DropFit();
}

void ScriptSession::ChangeSettings(const ScriptSettings& settings) {
  settings_ = settings;
  DropFit();
}

std::optional<scriptjobs::TemporaryFileFailed> ScriptSession::CountUsage() {
  // Emptied before anything can fail, so neither a missing dictionary nor a failed count leaves
  // the figures of an earlier text in place.
  usage_.reset();
  if (!dictionary_) {
    return std::nullopt;
  }
  auto counted = UsageWith(compressor::Dictionary(dictionary_->table));
  if (auto* failed = std::get_if<scriptjobs::TemporaryFileFailed>(&counted)) {
    return std::move(*failed);
  }
  usage_ = std::move(std::get<scriptjobs::ScriptUsage>(counted));
  return std::nullopt;
}

// Counts the held text with any dictionary given: CountUsage passes the image's, CollectFit the
// fitted one. Both counts use the same settings, which makes the two savings in a ProposalRow
// comparable.
std::variant<scriptjobs::ScriptUsage, scriptjobs::TemporaryFileFailed> ScriptSession::UsageWith(
    const compressor::Dictionary& dictionary) const {
  auto counted = text_.Usage(dictionary, settings_.encoding, settings_.readGroups, makeEncoder_);
  if (auto* failed = std::get_if<scriptjobs::TemporaryFileFailed>(&counted)) {
    return std::move(*failed);
  }
  // What is held was read and checked whole when it was opened: only a
  // temporary file can fail now.
  return std::get<scriptjobs::ScriptUsage>(std::move(counted));
}

// Needs a shown fit. The result grows from fit to fit: with 3 and 7 kept before and 9 ticked now,
// the next fit keeps 3, 7 and 9, and hands that set on as its own kept.
std::set<std::size_t> ScriptSession::KeptAgain() const {
  std::set<std::size_t> kept = fit_->kept;
  kept.insert(ticked_.begin(), ticked_.end());
  return kept;
}

std::optional<scriptjobs::NoTextToFit> ScriptSession::StartFit(bool again) {
  // Returns the same nullopt for a fit that may not start as for one that did, so a caller who
  // must tell them apart asks Commands() first.
  if (!Commands().fit || (again && !Commands().fitAgain)) {
    return std::nullopt;
  }
  std::set<std::size_t> kept = again ? KeptAgain() : std::set<std::size_t>{};
  auto prepared = text_.PrepareFit(*dictionary_, settings_.readGroups, settings_.encoding, kept);
  if (auto* noText = std::get_if<scriptjobs::NoTextToFit>(&prepared)) {
    return std::move(*noText);
  }
  StartRun(std::get<scriptjobs::PreparedFit>(std::move(prepared)), std::move(kept), std::nullopt);
  return std::nullopt;
}

std::optional<scriptjobs::NoTextToFit> ScriptSession::StartLongerSearch() {
  if (!Commands().searchLonger) {
    return std::nullopt;
  }
  std::set<std::size_t> kept = KeptAgain();
  auto prepared = text_.PrepareFit(*dictionary_, settings_.readGroups, settings_.encoding, kept);
  if (auto* noText = std::get_if<scriptjobs::NoTextToFit>(&prepared)) {
    return std::move(*noText);
  }
  auto& fit = std::get<scriptjobs::PreparedFit>(prepared);
  // A ticked entry keeps the image's text, as Fit again keeps it: the
  // proposal with it would write what the user chose not to.
  gametext::CompressionTable start = fit_->result.table;
  for (const std::size_t index : ticked_) {
    start[index] = fit_->seen[index];
  }
  // PrepareFit was given the image's dictionary; replacing the request's table here is what makes
  // the search go on from the proposal.
  fit.request.table = std::move(start);
  fit.request.thorough = true;
  // The sizes handed on are those with the image's dictionary even after several longer searches,
  // since CollectFit puts them back into result.before each time.
  StartRun(std::move(fit), std::move(kept), fit_->result.before);
  return std::nullopt;
}

void ScriptSession::StartRun(scriptjobs::PreparedFit prepared, std::set<std::size_t> kept,
                             std::optional<compressor::ScriptSizes> imageSizes) {
  // The image's dictionary, which a fit starts from and a longer search's
  // proposal is still a change of.
  started_ =
      RunningFit{dictionary_->table, std::move(prepared.summary), std::move(kept), imageSizes};
  // Set last, since a run_ that is not null is what IsFitting reports, and started_ must be filled
  // whenever it is.
  run_ = std::make_unique<scriptjobs::BackgroundFit>(std::move(prepared.request), fitFunction_);
}

bool ScriptSession::FitHasEnded() const {
  return run_ != nullptr && run_->IsDone();
}

std::optional<compressor::FitProgress> ScriptSession::Progress() const {
  return run_ ? run_->LatestProgress() : std::nullopt;
}

std::uint64_t ScriptSession::FitCodeBytes() const {
  return started_ ? scriptjobs::FitCodeBytes(started_->summary.figures, started_->summary.modules)
                  : 0;
}

void ScriptSession::CancelFit() {
  if (run_) {
    run_->Cancel();
    run_.reset();
    started_.reset();
  }
}

FitEnding ScriptSession::CollectFit() {
  // Moved out first, so that IsFitting is false again whichever way this ends; the commands would
  // stay disabled otherwise. started_ is read unchecked, so a run must exist.
  const std::unique_ptr<scriptjobs::BackgroundFit> run = std::move(run_);
  const RunningFit started = std::move(*started_);
  started_.reset();
  scriptjobs::FitOutcome outcome;
  try {
    outcome = run->TakeOutcome();
  } catch (const std::exception& error) {
    // From here to the end of the function, an early return leaves fit_ and ticked_ alone: a fit
    // shown before this run stays on show with its ticks.
    return FitFailed{error.what()};
  }
  if (!std::holds_alternative<compressor::FitResult>(outcome)) {
    return FitCancelledOnItsWay{};
  }
  FinishedFit shown;
  shown.seen = started.seen;
  shown.result = std::move(std::get<compressor::FitResult>(outcome));
  if (started.imageSizes) {
    shown.result.before = *started.imageSizes;
  }
  // Compared with the image's dictionary, not with the table the search began from, so a longer
  // search's proposal holds all the changes to the image and not just the latest ones.
  shown.proposal = scriptjobs::ChangedEntries(shown.seen, shown.result.table);
  shown.summary = started.summary.Sentences(shown.proposal.size(), shown.result);
  shown.kept = started.kept;
  auto after = UsageWith(compressor::Dictionary(shown.result.table));
  if (auto* failed = std::get_if<scriptjobs::TemporaryFileFailed>(&after)) {
    return std::move(*failed);
  }
  shown.usageAfter = std::move(std::get<scriptjobs::ScriptUsage>(after));
  fit_ = std::move(shown);
  // The ticks belonged to the fit just replaced. Those the run was started with live on in its
  // kept set.
  ticked_.clear();
  return FitShown{};
}

void ScriptSession::DropFit() {
  fit_.reset();
  ticked_.clear();
}

std::vector<ProposalRow> ScriptSession::Proposal() const {
  std::vector<ProposalRow> rows;
  if (!fit_) {
    return rows;
  }
  rows.reserve(fit_->proposal.size());
  for (const auto& [index, text] : fit_->proposal) {
    // The old saving comes from the usage with the image's dictionary, the new one from the usage
    // with the fitted table, so CountUsage must have run for the first to be more than 0.
    rows.push_back({index, fit_->seen[index], text, SavedBy(usage_, index),
                    SavedBy(fit_->usageAfter, index), ticked_.contains(index)});
  }
  return rows;
}

void ScriptSession::Keep(std::size_t index, bool keep) {
  // An entry outside the proposal is ignored, so ticked_ holds only entries that the shown fit
  // changes.
  if (!fit_ || !fit_->proposal.contains(index)) {
    return;
  }
  if (keep) {
    ticked_.insert(index);
  } else {
    ticked_.erase(index);
  }
}

CommandStates ScriptSession::Commands() const {
  const bool fitting = IsFitting();
  // While a fit runs, only cancel is on. That keeps the text, the dictionary and the settings as
  // the run found them, and CollectFit counts its result with those.
  const bool ready = dictionary_.has_value() && !fitting;
  CommandStates states;
  states.openFiles = !fitting;
  states.changeSettings = !fitting;
  states.chooseCodes = !fitting && text_.ChoosesGroups();
  states.fit = ready && HasText();
  // The text need not be asked for again here: opening other text drops the fit, so a shown fit
  // was made for the text now held.
  states.fitAgain = ready && fit_.has_value();
  states.searchLonger = ready && fit_.has_value();
  states.cancel = fitting;
  // A ticked keep box asks for another fit first: Apply writes only what a
  // fit proposed.
  states.apply = ready && fit_.has_value() && !fit_->proposal.empty() && ticked_.empty();
  states.chooseCopy = !fitting;
  states.saveCompressed = ready && HasText();
  states.saveProposal = ready && fit_.has_value();
  return states;
}

ApplyRequest ScriptSession::MakeApplyRequest(bool saveCopy) const {
  // Reads image_ and fit_ unchecked; Commands().apply being on is what vouches for both. The
  // dictionary the fit saw goes along with the proposal.
  return ApplyRequest{*image_, fit_->seen, fit_->proposal, saveCopy};
}

}  // namespace scriptwindow
