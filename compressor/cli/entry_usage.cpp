// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/cli/entry_usage.h"

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "commandline/exit_status.h"
#include "commandline/json_string.h"
#include "compressor/cli/buffered_output.h"
#include "compressor/cli/line_refusal.h"
#include "compressor/cli/script_input.h"
#include "compressor/script/entry_use_counter.h"
#include "compressor/script/script_line_encoder.h"
#include "gametext/code_notation.h"
#include "gametext/utf8.h"

namespace tarvexcli {
namespace {

// Totals over the script. The first three fields grow only with accepted lines, so `lines` plus
// `refusedLines` is the number of lines that were ended.
struct ScriptFigures {
  std::uint64_t lines = 0;
  std::uint64_t characters = 0;
  std::uint64_t bytes = 0;
  std::uint64_t refusedLines = 0;
};

// Writes one row for each entry and then the totals, as a JSON object or as tab-separated rows
// with a closing sentence. The totals have to come last because `neverUsed` is counted while the
// rows are written.
void PrintRows(const EntryUsageCommand& command, const compressor::Dictionary& dictionary,
               const compressor::EntryUseCounter& counter, const ScriptFigures& figures,
               std::ostream& out) {
  BufferedOutput output(out);
  std::uint64_t neverUsed = 0;
  if (command.json) {
    output << "{\"entries\": [\n";
  }
  // Index 0 gets no row and is left out of the never-used count as well.
  for (std::size_t index = 1; index < gametext::kCompressionTableSize; ++index) {
    const std::string& text = dictionary.Table()[index];
    const std::uint64_t uses = counter.Uses()[index];
    // An entry of one character costs more than it saves; its figure says so.
    const auto length = static_cast<std::int64_t>(gametext::DecodeUtf8(text).size());
    // Each use puts a two-byte code where `length` characters stood: 10 uses of a five-character
    // entry save 10 * (5 - 2) = 30, while 10 uses of a one-character entry give -10. `length`
    // counts decoded characters, not UTF-8 bytes, and the arithmetic is signed so that a loss does
    // not wrap around.
    const std::int64_t saved = static_cast<std::int64_t>(uses) * (length - 2);
    // The comparison adds 1 for an entry without uses and 0 otherwise.
    neverUsed += uses == 0;
    const std::string code = gametext::DictionaryCodeText(index);
    if (command.json) {
      // The last row leaves out the comma, since JSON allows none before the closing bracket.
      output << "  {\"code\": \"" << code << "\", \"uses\": " << std::to_string(uses)
             << ", \"saved\": " << std::to_string(saved)
             << ", \"text\": " << commandline::JsonString(text) << "}"
             << (index + 1 == gametext::kCompressionTableSize ? "\n" : ",\n");
    } else {
      output << code << "\t" << std::to_string(uses) << "\t" << std::to_string(saved) << "\t"
             << commandline::JsonString(text) << "\n";
    }
  }
  if (command.json) {
    output << "], \"lines\": " << std::to_string(figures.lines)
           << ", \"characters\": " << std::to_string(figures.characters)
           << ", \"bytes\": " << std::to_string(figures.bytes)
           << ", \"never_used\": " << std::to_string(neverUsed)
           << ", \"refused_lines\": " << std::to_string(figures.refusedLines) << "}\n";
  } else {
    output << std::to_string(figures.lines) << " lines, " << std::to_string(figures.characters)
           << " characters, " << std::to_string(figures.bytes) << " bytes encoded, "
           << std::to_string(neverUsed) << " entries never used\n";
  }
}

}  // namespace

// Encodes the whole script only to see which entries the codes use; the codes themselves are not
// printed. The result is kExitRefused both for a script that could not be read, which prints no
// report, and for one with refused lines, whose report covers the accepted lines.
int RunEntryUsage(const EntryUsageCommand& command, const compressor::Dictionary& dictionary,
                  std::istream& in, std::ostream& out, const commandline::Reporter& reporter,
                  const compressor::EncoderFactory& makeEncoder) {
  const std::unique_ptr<compressor::Encoder> encoder = makeEncoder(
      command.shortest ? compressor::EncoderKind::kShortest : compressor::EncoderKind::kGreedy,
      dictionary.Index());
  compressor::EntryUseCounter counter;
  // Only the last two callbacks are set: one hands the codes to the counter, the other the groups.
  // They hold `counter` by reference, so it is declared first and outlives the encoder.
  compressor::ScriptLineEncoder lines(dictionary, *encoder, command.codes,
                                      {{},
                                       {},
                                       {},
                                       [&counter](std::string_view codes) { counter.Codes(codes); },
                                       [&counter](const compressor::CodeGroup& group) {
                                         // A group that names a dictionary entry counts as a use
                                         // of that entry.
                                         if (group.entry) {
                                           counter.Use(*group.entry);
                                         }
                                       }});
  ScriptFigures figures;
  const bool read = ReadScript(
      command.files, in, reporter, [&lines](std::string_view piece) { lines.Feed(piece); },
      [&](const ScriptPlace& place) {
        // Finish decides whether the line stands. Its uses have already been fed to the counter by
        // then, so each outcome must be passed on through AcceptLine or DropLine before the next
        // line begins.
        const compressor::LineOutcome outcome = lines.Finish();
        if (const auto* size = std::get_if<compressor::LineSize>(&outcome)) {
          counter.AcceptLine();
          ++figures.lines;
          figures.characters += size->characterCount;
          figures.bytes += size->byteCount;
        } else {
          counter.DropLine();
          ++figures.refusedLines;
          reporter.Say(place.Prefix() + LineRefusalMessage(outcome));
        }
      });
  if (!read) {
    return commandline::kExitRefused;
  }
  PrintRows(command, dictionary, counter, figures, out);
  return figures.refusedLines == 0 ? commandline::kExitSuccess : commandline::kExitRefused;
}

}  // namespace tarvexcli
