// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/cli/pack_command.h"

#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "commandline/exit_status.h"
#include "compressor/cli/ccs_modules_command.h"
#include "compressor/cli/dictionary_of_rom.h"
#include "compressor/cli/fit_command.h"
#include "compressor/cli/fit_progress_line.h"
#include "compressor/fit/dictionary_fit.h"
#include "gametext/byte_file.h"
#include "gametext/file_error.h"
#include "proposalfile/apply_input.h"
#include "proposalfile/listed_lines.h"
#include "proposalfile/proposal_file_words.h"
#include "scriptjobs/ccs_dictionary_in_use.h"
#include "scriptjobs/fit_script.h"
#include "scriptjobs/pack_project.h"
#include "scriptjobs/pack_words.h"
#include "scriptjobs/prepared_fit.h"
#include "scriptjobs/proposal_dictionary.h"
#include "scriptjobs/script_source.h"
#include "systemtext/stop_signal.h"
#include "systemtext/utf8_path.h"

namespace tarvexcli {

namespace {

// Packs a project with a dictionary that RunPack settles first: the image's own, one that
// FittedDictionary fits to the project's modules, or one that ProposedDictionary makes from a
// proposal file. Both helpers start from packing.base and give back either a dictionary with its
// number of changed entries or an exit status, which RunPack returns at once. PackProject then
// does the work while stop signals are caught. Its outcome is put into words, and the kind of
// outcome picks the exit status.
constexpr char kNothingWritten[] = "Nothing was written.";

// The image's dictionary fitted to the project's modules as `fit --ccs` fits
// it, its summary said; or the exit status of what was said instead.
std::variant<scriptjobs::ProposalDictionary, int> FittedDictionary(
    const PackCommand& command, const compressor::RomDictionary& base,
    const commandline::Reporter& reporter, std::ostream& err, bool errIsTerminal) {
  const compressor::Dictionary expandWith(base.table);
  const scriptjobs::CcsDictionaryInUse inUse{&expandWith, scriptjobs::NameOf(base), {}};
  // A pack has no standard input to read from, so the functions that ask for a stream get an empty
  // one.
  std::istringstream noInput;
  auto keepList = KeptEntries(command.keep, noInput, reporter);
  if (const int* failure = std::get_if<int>(&keepList)) {
    return *failure;
  }
  auto text = TextOrSay(true, {command.project}, noInput, reporter, &inUse);
  if (const int* status = std::get_if<int>(&text)) {
    return *status;
  }
  // The second argument is the one `fit` fills from its `codes` option. Here it is fixed:
  // control-code groups cut the text and keep the entries they name.
  auto prepared = std::get<scriptjobs::ScriptSource>(text).PrepareFit(
      base, true,
      command.greedy ? compressor::EncoderKind::kGreedy : compressor::EncoderKind::kShortest,
      std::get<std::set<std::size_t>>(std::move(keepList)),
      [&reporter](const std::string& refusal) { reporter.Say(refusal); });
  if (auto* unreadable = std::get_if<scriptjobs::TextFileUnreadable>(&prepared)) {
    return SayModulesUnread(std::move(*unreadable), reporter);
  }
  if (auto* refused = std::get_if<scriptjobs::CcsModulesRefused>(&prepared)) {
    return SayModulesUnread(std::move(*refused), reporter);
  }
  if (!std::holds_alternative<scriptjobs::PreparedFit>(prepared)) {
    reporter.Say(
        "The project's modules hold no text to fit the dictionary to. Nothing was written.");
    return commandline::kExitRefused;
  }
  scriptjobs::PreparedFit& fit = std::get<scriptjobs::PreparedFit>(prepared);
  // `fit` still proposes entries when lines were refused, but here one refused line ends the run
  // before the fit starts.
  if (fit.summary.figures.refusedLines > 0) {
    reporter.Say("Nothing was written.");
    return commandline::kExitRefused;
  }
  fit.request.threads = command.threads;
  fit.request.thorough = command.thorough;
  FitProgressLine progress(err, reporter.Program(), errIsTerminal,
                           scriptjobs::FitCodeBytes(fit.summary.figures, fit.summary.modules));
  const compressor::FitResult result = compressor::FitDictionary(
      fit.request, [&](const compressor::FitProgress& step) { progress.Show(step); });
  progress.End();
  const scriptjobs::Proposal changed = scriptjobs::ChangedEntries(fit.request.table, result.table);
  for (const std::string& sentence : fit.summary.Sentences(changed.size(), result)) {
    reporter.Say(sentence);
  }
  std::vector<tableeditor::EntryEdit> edits;
  for (const auto& [index, entryText] : changed) {
    // The first value numbers the edits from 1: size() is read before the new edit is added, so
    // the first gets 1 and the second 2.
    edits.push_back({edits.size() + 1, index, entryText});
  }
  // The fit's entries go through the same call as those of a proposal file, so both helpers give
  // RunPack the same type.
  auto proposed = scriptjobs::DictionaryWithProposal(base, edits);
  if (std::holds_alternative<scriptjobs::ProposalRefused>(proposed)) {
    reporter.Say(
        "Internal error: the fit's proposal does not fit the image's entries. Nothing "
        "was written.");
    return commandline::kExitRefused;
  }
  // Moving the variant makes std::get yield an rvalue, so the dictionary is moved out instead of
  // copied.
  return std::get<scriptjobs::ProposalDictionary>(std::move(proposed));
}

// The image's dictionary with the list or table file `command.proposal`
// put into it in memory, read and refused as `vesplin-cli apply` reads and
// refuses it; or the exit status of what was said instead.
std::variant<scriptjobs::ProposalDictionary, int> ProposedDictionary(
    const PackCommand& command, const compressor::RomDictionary& base,
    const commandline::Reporter& reporter) {
  std::string content;
  try {
    const std::vector<std::uint8_t> bytes = gametext::ReadFileBytes(*command.proposal);
    content.assign(bytes.begin(), bytes.end());
  } catch (const gametext::FileError& error) {
    reporter.FileFailed(*command.proposal, error);
    reporter.Say(kNothingWritten);
    return commandline::kExitRefused;
  }
  const std::string source = systemtext::Utf8FromPath(*command.proposal);
  const auto input = proposalfile::ReadApplyInput(content);
  if (const auto* refusedFile = std::get_if<proposalfile::FileRefusal>(&input)) {
    reporter.Say(proposalfile::RefusedFileMessage(source, *refusedFile));
    reporter.Say(kNothingWritten);
    return commandline::kExitRefused;
  }
  const proposalfile::ListedLines& listed = std::get<proposalfile::ListedLines>(input);
  if (listed.passedOver != 0) {
    reporter.Say(proposalfile::PassedOverMessage(source, listed.passedOver));
  }
  // The edits are tried even when other lines were unreadable, so that one run can report both
  // kinds of bad line.
  auto proposed = scriptjobs::DictionaryWithProposal(base, listed.edits);
  const auto* refused = std::get_if<scriptjobs::ProposalRefused>(&proposed);
  // One bad line refuses the whole file. `refused` is null when the readable edits all fit, and
  // the unreadable lines are then the only ones to report.
  if (refused != nullptr || !listed.unreadable.empty()) {
    const std::vector<std::string> messages = proposalfile::RefusedLineMessages(
        source, listed.unreadable,
        refused != nullptr ? refused->refused : std::vector<tableeditor::RefusedEdit>{});
    for (const std::string& message : messages) {
      reporter.Say(message);
    }
    reporter.Say(proposalfile::RefusedLinesSummary(messages.size()));
    return commandline::kExitRefused;
  }
  return std::get<scriptjobs::ProposalDictionary>(std::move(proposed));
}

}  // namespace

int RunPack(const PackCommand& command, const commandline::Reporter& reporter,
            const compressor::EncoderFactory& makeEncoder, std::ostream& err, bool errIsTerminal) {
  auto dictionary = DictionaryOfRom(command.rom, command.force, reporter);
  if (!dictionary) {
    return commandline::kExitRefused;
  }
  // Taken out now because `dictionary` is moved from just below.
  const gametext::DictionaryFingerprint fingerprint = dictionary->image->fingerprint;
  // Initializers in braces run from left to right, so the first one sees `*dictionary` whole
  // before the last one moves from it. Swapping them would read a dictionary already moved from.
  scriptjobs::PackDictionary packing{
      *dictionary,
      {std::string(reporter.Program()), systemtext::Utf8FromPath(command.rom.filename()),
       fingerprint, std::nullopt},
      0,
      std::move(*dictionary)};
  if (command.fit) {
    auto fitted = FittedDictionary(command, packing.base, reporter, err, errIsTerminal);
    if (const int* status = std::get_if<int>(&fitted)) {
      return *status;
    }
    auto& proposal = std::get<scriptjobs::ProposalDictionary>(fitted);
    packing.dictionary = std::move(proposal.dictionary);
    packing.changedEntries = proposal.changedEntries;
    packing.source.proposalName = "the fit to the project's modules";
  }
  // Should a fit have run too, its result is replaced, not built upon, because this helper also
  // starts from packing.base.
  if (command.proposal) {
    auto proposed = ProposedDictionary(command, packing.base, reporter);
    if (const int* status = std::get_if<int>(&proposed)) {
      return *status;
    }
    auto& proposal = std::get<scriptjobs::ProposalDictionary>(proposed);
    packing.dictionary = std::move(proposal.dictionary);
    packing.changedEntries = proposal.changedEntries;
    packing.source.proposalName = systemtext::Utf8FromPath(command.proposal->filename());
  }
  const scriptjobs::PackRequest request{
      command.project, command.out,
      command.greedy ? compressor::EncoderKind::kGreedy : compressor::EncoderKind::kShortest};
  // Declared outside the block so that it outlives `caught`, whose scope covers the packing alone.
  scriptjobs::PackOutcome outcome;
  {
    // A stop leaves OUT as it was: the job cleans up what it made beside.
    const systemtext::CaughtStop caught;
    // The job gets the stop test as a function, so it can ask again while it works and end with an
    // outcome of its own.
    outcome = scriptjobs::PackProject(
        request, packing, [] { return systemtext::CaughtStop::Caught() != 0; },
        scriptjobs::PackFileWritesOnDisk(), scriptjobs::ListFolderOnDisk, makeEncoder);
  }
  for (const std::string& line : scriptjobs::PackWords(outcome, request, packing)) {
    reporter.Say(line);
  }
  if (std::holds_alternative<scriptjobs::PackDone>(outcome)) {
    return commandline::kExitSuccess;
  }
  if (std::holds_alternative<scriptjobs::PackStopped>(outcome)) {
    // `caught` has left its scope by now, so the signal has to be kept by the class and not by the
    // object.
    return systemtext::CaughtStop::ExitStatus(systemtext::CaughtStop::Caught());
  }
  if (scriptjobs::IsPackUsageMistake(outcome)) {
    return commandline::kExitUsage;
  }
  // Whatever is not done, stopped or a usage mistake ends here, so a new kind of outcome counts as
  // refused until it gets a test of its own.
  return commandline::kExitRefused;
}

}  // namespace tarvexcli
