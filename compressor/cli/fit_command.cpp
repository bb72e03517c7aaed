// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/cli/fit_command.h"

#include <chrono>
#include <cstdint>
#include <set>
#include <string_view>
#include <variant>

#include "commandline/dictionary_listing.h"
#include "commandline/exit_status.h"
#include "commandline/json_string.h"
#include "compressor/cli/dictionary_of_rom.h"
#include "compressor/cli/fit_progress_words.h"
#include "compressor/cli/line_refusal.h"
#include "compressor/cli/script_input.h"
#include "compressor/cli/table_header.h"
#include "compressor/dictionary/dictionary_table_text.h"
#include "compressor/fit/dictionary_fit.h"
#include "compressor/fit/free_slots.h"
#include "compressor/script/script_line_runs.h"
#include "gametext/code_notation.h"
#include "gametext/game_text.h"

namespace tarvexcli {
namespace {

using commandline::kExitRefused;
using commandline::kExitSuccess;
using commandline::kExitUsage;

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
    text.remove_prefix(1);
  }
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
    text.remove_suffix(1);
  }
  return text;
}

// The entry a code such as "[15 01]" names, or nothing.
std::optional<std::size_t> EntryOfCode(std::string_view text) {
  const auto code = gametext::ReadCode(text);
  if (!code || !code->IsDictionaryCode() || code->length != text.size()) {
    return std::nullopt;
  }
  const std::size_t index = gametext::IndexOfCode({code->first, code->second});
  if (index >= gametext::kCompressionTableSize) {
    return std::nullopt;
  }
  return index;
}

std::string NotACodeMessage(std::string_view token) {
  return commandline::JsonString(token) + " is not a dictionary code such as [15 01].";
}

// The entries --keep names, or the exit status of a list that could not be
// read (a file that failed, a word that is no code), which has been told.
std::variant<std::set<std::size_t>, int> KeptEntries(const std::optional<std::string>& keep,
                                                     std::istream& in,
                                                     const commandline::Reporter& reporter) {
  std::set<std::size_t> kept;
  if (!keep) {
    return kept;
  }
  if (!keep->empty() && keep->front() == '@') {
    bool wellFormed = true;
    std::string line;
    const bool read = ReadScript(
        {std::filesystem::path(keep->substr(1))}, in, reporter,
        [&](std::string_view piece) { line.append(piece); },
        [&](const ScriptPlace& place) {
          const std::string_view token = Trimmed(line);
          if (!token.empty()) {
            if (const auto index = EntryOfCode(token)) {
              kept.insert(*index);
            } else {
              reporter.Say(place.Prefix() + NotACodeMessage(token));
              wellFormed = false;
            }
          }
          line.clear();
        });
    if (!read) {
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
    const std::string_view token = Trimmed(rest.substr(0, comma));
    const auto index = EntryOfCode(token);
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

// The script as the fit sees it: the runs of its accepted lines, and what
// the summary and the kept entries need of the rest.
struct Script {
  std::vector<std::string> runs;
  std::size_t lines = 0;
  std::size_t characters = 0;
  std::size_t refusedLines = 0;
  std::uint64_t groupBytes = 0;
  std::set<std::size_t> namedEntries;  // by the groups of the lines, with --codes
};

// Takes a line into the script, or tells why it is refused.
void TakeLine(compressor::ScriptLineRuns& lines, const ScriptPlace& place, Script& script,
              const commandline::Reporter& reporter) {
  const compressor::LineOutcome outcome = lines.Finish();
  const auto* size = std::get_if<compressor::LineSize>(&outcome);
  if (size == nullptr) {
    reporter.Say(place.Prefix() + LineRefusalMessage(outcome));
    ++script.refusedLines;
    return;
  }
  ++script.lines;
  script.characters += size->characterCount - size->groupByteCount;
  script.groupBytes += size->groupByteCount;
  script.runs.insert(script.runs.end(), lines.Runs().begin(), lines.Runs().end());
  script.namedEntries.insert(lines.NamedEntries().begin(), lines.NamedEntries().end());
}

// The progress line: only for a fit that takes over a second, redrawn in
// place on a terminal, else a plain line now and then.
class ProgressLine {
 public:
  ProgressLine(std::ostream& err, std::string_view program, bool terminal)
      : err_(err), program_(program), terminal_(terminal), start_(Clock::now()) {}

  void Show(const compressor::FitProgress& progress) {
    const auto now = Clock::now();
    if (now - start_ < std::chrono::seconds(1) ||
        (shown_ && now - last_ < (terminal_ ? std::chrono::milliseconds(200)
                                            : std::chrono::milliseconds(2000)))) {
      return;
    }
    std::string line = std::string(program_) + ": fitting: " + FitProgressWords(progress);
    if (terminal_) {
      const std::size_t width = line.size();
      line.append(width_ > width ? width_ - width : 0, ' ');
      width_ = width;
      err_ << '\r' << line << std::flush;
    } else {
      err_ << line << '\n' << std::flush;
    }
    shown_ = true;
    last_ = now;
  }

  // Takes a redrawn line away, so that the summary starts on a clean line.
  void End() {
    if (terminal_ && shown_) {
      err_ << '\r' << std::string(width_, ' ') << '\r' << std::flush;
    }
  }

 private:
  using Clock = std::chrono::steady_clock;

  std::ostream& err_;
  std::string_view program_;
  bool terminal_;
  Clock::time_point start_;
  Clock::time_point last_;
  bool shown_ = false;
  std::size_t width_ = 0;
};

std::string Sizes(std::uint64_t image, std::uint64_t proposal) {
  return std::to_string(image) + " bytes with the image's dictionary, " + std::to_string(proposal) +
         " with the proposal.";
}

}  // namespace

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

  Script script;
  compressor::ScriptLineRuns lines(command.codes);
  const bool read = ReadScript(
      command.files, in, reporter, [&](std::string_view piece) { lines.Feed(piece); },
      [&](const ScriptPlace& place) { TakeLine(lines, place, script, reporter); });
  if (!read) {
    return kExitRefused;
  }
  if (script.characters == 0) {
    reporter.Say("The script holds no text to fit the dictionary to.");
    return kExitRefused;
  }
  kept.insert(script.namedEntries.begin(), script.namedEntries.end());

  compressor::FitRequest request;
  request.table = dictionary->table;
  request.encoding =
      command.greedy ? compressor::EncoderKind::kGreedy : compressor::EncoderKind::kShortest;
  request.freeSlots = compressor::FreeSlots(dictionary->table, dictionary->entrySizes, kept);
  const std::size_t characters = script.characters;
  request.runs = std::move(script.runs);
  ProgressLine progress(err, reporter.Program(), errIsTerminal);
  const compressor::FitResult result = compressor::FitDictionary(
      request, [&](const compressor::FitProgress& step) { progress.Show(step); });
  progress.End();

  std::vector<commandline::ListedEntry> changed;
  for (std::size_t index = 0; index < gametext::kCompressionTableSize; ++index) {
    if (result.table[index] != request.table[index]) {
      changed.push_back({index, result.table[index]});
    }
  }
  if (command.asTable) {
    out << compressor::DictionaryTableText(FittedTableHeader(command.rom), result.table, {},
                                           dictionary->firstUnreadableBytes);
  } else {
    commandline::PrintEntries(out, changed, false);
  }
  // The proposal goes out before the summary, which goes to standard error.
  out.flush();

  const std::uint64_t groups = script.groupBytes;
  reporter.Say("Fitted to " + std::to_string(script.lines) + " lines (" +
               std::to_string(characters) + " characters" +
               (command.codes ? ", " + std::to_string(groups) + " bytes of control codes" : "") +
               "); " + std::to_string(changed.size()) + " of " +
               std::to_string(request.freeSlots.size()) + " free entries change.");
  reporter.Say("Fewest bytes: " +
               Sizes(result.before.shortest + groups, result.after.shortest + groups));
  reporter.Say("Greedy: " + Sizes(result.before.greedy + groups, result.after.greedy + groups));
  if (script.refusedLines > 0) {
    reporter.Say(std::to_string(script.refusedLines) +
                 (script.refusedLines == 1 ? " line was" : " lines were") +
                 " refused and left out.");
    return kExitRefused;
  }
  // A proposal that did not reach standard output is reported, with the
  // system's reason, where every command's output is checked.
  return kExitSuccess;
}

}  // namespace tarvexcli
