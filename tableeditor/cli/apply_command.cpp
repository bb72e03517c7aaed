// SPDX-License-Identifier: GPL-3.0-or-later
#include "tableeditor/cli/apply_command.h"

#include <array>
#include <cerrno>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gametext/byte_file.h"
#include "gametext/compression_table.h"
#include "gametext/file_error.h"
#include "proposalfile/apply_input.h"
#include "proposalfile/listed_lines.h"
#include "proposalfile/proposal_file_words.h"
#include "systemtext/utf8_path.h"
#include "tableeditor/apply_edits.h"
#include "tableeditor/cli/image_check.h"
#include "tableeditor/cli/vesplin_cli.h"
#include "tableeditor/cli/vesplin_messages.h"
#include "tableeditor/entry_batch.h"

namespace vesplincli {
namespace {

// Carries out one apply run, from the text of the lines to the exit status. The input is read
// whole and parsed before tableeditor::ApplyEdits is called with the edits and two checks as
// callbacks. The variant it returns picks the messages: refused edits, a held write, another
// failure, or the edits applied. The changes go to `out` on success only, and each path that ends
// without success returns kExitRefused.
constexpr std::string_view kStandardInput = "-";

// The whole file of lines, or standard input; nothing when it cannot be read,
// which is said.
std::optional<std::string> ReadInput(const ApplyCommand& command, std::istream& in,
                                     const commandline::Reporter& reporter) {
  std::string content;
  if (!command.lines) {
    std::array<char, 1 << 16> block;
    // The last block is normally short, which makes read() fail although it delivered bytes, so
    // gcount() decides whether to go on. With 70000 bytes the first pass appends 65536, the second
    // fails but appends 4464, and the third gets 0 and ends the loop.
    while (in.read(block.data(), block.size()) || in.gcount() > 0) {
      content.append(block.data(), static_cast<std::size_t>(in.gcount()));
    }
    // Reaching the end sets eofbit and failbit, not badbit, so this tells a broken stream from a
    // finished one. What was gathered by then is dropped, so that part of a list is not applied as
    // if it were whole.
    if (in.bad()) {
      reporter.StreamFailed("standard input", gametext::SystemError(EIO));
      return std::nullopt;
    }
    return content;
  }
  try {
    const std::vector<std::uint8_t> bytes = gametext::ReadFileBytes(*command.lines);
    content.assign(bytes.begin(), bytes.end());
  } catch (const gametext::FileError& error) {
    reporter.FileFailed(*command.lines, error);
    return std::nullopt;
  }
  return content;
}

void PrintChanges(std::ostream& out, const gametext::CompressionTable& table,
                  const std::vector<tableeditor::EntryWrite>& writes, bool dryRun) {
  for (const tableeditor::EntryWrite& write : writes) {
    // `table` must be the dictionary from before the edits, since the line sets the old text
    // beside the new one.
    out << ChangeLine(write.index, table[write.index], write.newText) << "\n";
  }
  out << ChangedCount(writes.size(), dryRun) << "\n";
}

}  // namespace

int RunApply(const ApplyCommand& command, std::istream& in, std::ostream& out,
             const commandline::Reporter& reporter, commandline::WrittenFiles& written,
             const gametext::ByteFileOpener& openImage) {
  const auto content = ReadInput(command, in, reporter);
  if (!content) {
    reporter.Say(tableeditor::kNothingWritten);
    return kExitRefused;
  }
  const std::string source =
      command.lines ? systemtext::Utf8FromPath(*command.lines) : std::string(kStandardInput);
  const auto input = proposalfile::ReadApplyInput(*content);
  if (const auto* refusedFile = std::get_if<proposalfile::FileRefusal>(&input)) {
    reporter.Say(proposalfile::RefusedFileMessage(source, *refusedFile));
    reporter.Say(tableeditor::kNothingWritten);
    return kExitRefused;
  }
  // This refers into `input`, as do the lambdas below through `listed`, so `input` has to outlive
  // the call to ApplyEdits.
  const proposalfile::ListedLines& listed = std::get<proposalfile::ListedLines>(input);

  // Joins the lines that could not be read with the edits that were refused, so one run names both
  // kinds. The summary counts the messages, not the edits.
  const auto sayRefusedLines = [&](const std::vector<tableeditor::RefusedEdit>& refused) {
    const std::vector<std::string> messages =
        proposalfile::RefusedLineMessages(source, listed.unreadable, refused);
    for (const std::string& message : messages) {
      reporter.Say(message);
    }
    reporter.Say(proposalfile::RefusedLinesSummary(messages.size()));
  };
  // The image is checked as every command checks it, on the file the edits
  // would go into; a line that could not be read refuses the file as a
  // refused edit does.
  bool imagePassed = false;
  const tableeditor::ApplyChecks checks{
      {},
      [&](const std::vector<tableeditor::EntryWrite>&) { return listed.unreadable.empty(); },
      [&](gametext::ByteFile& image) {
        // The answer is kept outside the callback because the code below needs it to tell which
        // check held the write.
        imagePassed = ImagePassesChecks(image, command.rom, command.force, reporter);
        return imagePassed;
      }};
  const tableeditor::ApplyEditsOutcome outcome =
      tableeditor::ApplyEdits(command.rom, listed.edits, command.dryRun, checks, openImage);
  if (const auto* refused = std::get_if<tableeditor::EditsRefused>(&outcome)) {
    sayRefusedLines(refused->refused);
    return kExitRefused;
  }
  if (std::holds_alternative<tableeditor::ApplyHeld>(outcome)) {
    // If the image passed, the unreadable lines held the write and have yet to be named; there are
    // no refused edits to add. Otherwise ImagePassesChecks has already said why, and only the
    // closing line is left.
    if (imagePassed) {
      sayRefusedLines({});
    } else {
      reporter.Say(tableeditor::kNothingWritten);
    }
    return kExitRefused;
  }
  const auto* applied = std::get_if<tableeditor::EditsApplied>(&outcome);
  // The outcomes handled above have returned, so whatever else the variant holds is a failure put
  // into words by the visitor.
  if (applied == nullptr) {
    for (const std::string& line :
         std::visit(tableeditor::ApplyFailureWords{command.rom}, outcome)) {
      reporter.Say(line);
    }
    return kExitRefused;
  }
  if (listed.passedOver != 0) {
    reporter.Say(proposalfile::PassedOverMessage(source, listed.passedOver));
  }
  // A dry run, or a run whose texts were all there already, leaves `written` untouched.
  if (!command.dryRun && !applied->writes.empty()) {
    written.Say(ChangedWords(applied->writes.size()));
  }
  PrintChanges(out, applied->before, applied->writes, command.dryRun);
  return kExitSuccess;
}

}  // namespace vesplincli
