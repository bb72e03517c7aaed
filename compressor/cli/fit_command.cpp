// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/cli/fit_command.h"

#include <cstdint>
#include <set>
#include <string_view>
#include <variant>

#include "commandline/exit_status.h"
#include "compressor/cli/ccs_modules_command.h"
#include "compressor/cli/dictionary_of_rom.h"
#include "compressor/cli/fit_progress_line.h"
#include "compressor/fit/dictionary_fit.h"
#include "gametext/code_notation.h"
#include "gametext/game_text.h"
#include "housewords/json_string.h"
#include "scriptjobs/ccs_module_jobs.h"
#include "scriptjobs/fit_script.h"
#include "scriptjobs/prepared_fit.h"
#include "scriptjobs/proposal_text.h"
#include "scriptjobs/script_input.h"

namespace tarvexcli {
namespace {

using commandline::kExitRefused;
using commandline::kExitSuccess;
using commandline::kExitUsage;

// Runs a fit from the image's dictionary to the printed proposal. RunFit loads the dictionary,
// gets the entries to keep from KeptEntries, reads the script's text, prepares a request from all
// three and fits it. Then the proposal goes to `out` and the summary to `reporter`. Each step
// before the fit can end the run with an exit status, so `out` stays untouched until there is a
// result. Where a step gives back a variant holding an int, that int is the exit status and RunFit
// returns it as it is.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
    text.remove_prefix(1);
  }
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
    text.remove_suffix(1);
  }
  return text;
}

std::string NotACodeMessage(std::string_view token) {
  return housewords::JsonString(token) + " is not a dictionary code such as [15 01].";
}

}  // namespace

std::variant<std::set<std::size_t>, int> KeptEntries(const std::optional<std::string>& keep,
                                                     std::istream& in,
                                                     const commandline::Reporter& reporter) {
  std::set<std::size_t> kept;
  if (!keep) {
    return kept;
  }
  // A leading '@' makes the rest a file name: "@keep.txt" reads keep.txt. The test for an empty
  // value comes first because front() needs at least one character.
  if (!keep->empty() && keep->front() == '@') {
    bool wellFormed = true;
    std::string line;
    // A line arrives in pieces and its end is told separately, so `line` gathers the pieces and
    // the code is looked up only once the line is whole.
    const auto unreadable = scriptjobs::ReadScript(
        {std::filesystem::path(keep->substr(1))}, in,
        [&](std::string_view piece) { line.append(piece); },
        [&](const scriptjobs::ScriptPlace& place) {
          const std::string_view token = Trimmed(line);
          if (!token.empty()) {
            if (const auto index = gametext::EntryOfCodeText(token)) {
              kept.insert(*index);
            } else {
              reporter.Say(place.Prefix() + NotACodeMessage(token));
              // Reading goes on after a bad code, so later bad lines are named in the same run.
              wellFormed = false;
            }
          }
          line.clear();
        });
    for (const scriptjobs::TextFileUnreadable& file : unreadable) {
      reporter.FileFailed(file.path, file.error);
    }
    // A file that failed outranks a bad code: with both, the status is kExitRefused, not
    // kExitUsage.
    if (!unreadable.empty()) {
      return kExitRefused;
    }
    if (!wellFormed) {
      return kExitUsage;
    }
    return kept;
  }
  std::string_view rest = *keep;
  for (;;) {
    const std::size_t comma = rest.find(',');
    // Without a further comma substr takes all that is left, so the last code needs none after it.
    // "[15 01], [16 20]" gives "[15 01]" and then " [16 20]", which loses its space here.
    const std::string_view token = Trimmed(rest.substr(0, comma));
    const auto index = gametext::EntryOfCodeText(token);
    // Unlike the file form, this stops at the first bad code, and an empty piece is looked up like
    // any other instead of being skipped.
    if (!index) {
      reporter.Say("--keep: " + NotACodeMessage(token));
      return kExitUsage;
    }
    kept.insert(*index);
    if (comma == std::string_view::npos) {
      return kept;
    }
    rest.remove_prefix(comma + 1);
  }
}

int RunFit(const FitCommand& command, std::istream& in, std::ostream& out, std::ostream& err,
           const commandline::Reporter& reporter, bool errIsTerminal) {
  const auto dictionary = DictionaryOfRom(command.rom, command.force, reporter);
  if (!dictionary) {
    return kExitRefused;
  }
  auto keepList = KeptEntries(command.keep, in, reporter);
  if (const int* failure = std::get_if<int>(&keepList)) {
    return *failure;
  }
  std::set<std::size_t>& kept = std::get<std::set<std::size_t>>(keepList);

  const compressor::Dictionary expandWith(dictionary->table);
  // This holds the address of expandWith, which must therefore outlive it.
  const scriptjobs::CcsDictionaryInUse inUse{&expandWith, scriptjobs::NameOf(*dictionary), {}};
  auto text = TextOrSay(command.ccs, command.files, in, reporter, &inUse);
  if (const int* status = std::get_if<int>(&text)) {
    return *status;
  }
  // The keep list is moved into this call, so `kept` must not be read after it.
  auto prepared = std::get<scriptjobs::ScriptSource>(text).PrepareFit(
      *dictionary, command.codes,
      command.greedy ? compressor::EncoderKind::kGreedy : compressor::EncoderKind::kShortest,
      std::move(kept), [&reporter](const std::string& refusal) { reporter.Say(refusal); });
  if (const auto* unread = std::get_if<scriptjobs::ScriptFilesUnreadable>(&prepared)) {
    return SayScriptFilesUnread(*unread, reporter);
  }
  if (auto* unreadable = std::get_if<scriptjobs::TextFileUnreadable>(&prepared)) {
    return SayModulesUnread(std::move(*unreadable), reporter);
  }
  if (auto* refused = std::get_if<scriptjobs::CcsModulesRefused>(&prepared)) {
    return SayModulesUnread(std::move(*refused), reporter);
  }
  if (std::holds_alternative<scriptjobs::NoTextToFit>(prepared)) {
    reporter.Say("The script holds no text to fit the dictionary to.");
    return kExitRefused;
  }
  scriptjobs::PreparedFit& fit = std::get<scriptjobs::PreparedFit>(prepared);
  fit.request.threads = command.threads;
  fit.request.thorough = command.thorough;
  const compressor::FitRequest& request = fit.request;
  // The constructor starts the clock for the first second of silence, so the line is made just
  // before the fit; time spent reading the script does not count.
  FitProgressLine progress(err, reporter.Program(), errIsTerminal,
                           scriptjobs::FitCodeBytes(fit.summary.figures, fit.summary.modules));
  const compressor::FitResult result = compressor::FitDictionary(
      request, [&](const compressor::FitProgress& step) { progress.Show(step); });
  progress.End();

  const scriptjobs::Proposal changed = scriptjobs::ChangedEntries(request.table, result.table);
  out << (command.asTable ? scriptjobs::ProposalTableText(command.rom, *dictionary, result.table)
                          : scriptjobs::ProposalListText(changed));
  // The proposal goes out before the summary, which goes to standard error.
  out.flush();

  for (const std::string& sentence : fit.summary.Sentences(changed.size(), result)) {
    reporter.Say(sentence);
  }
  // The proposal for the accepted lines is already printed by now; the status is what tells a
  // calling script that some lines had no part in it.
  if (fit.summary.figures.refusedLines > 0) {
    return kExitRefused;
  }
  // A proposal that did not reach standard output is reported, with the
  // system's reason, where every command's output is checked.
  return kExitSuccess;
}

}  // namespace tarvexcli
