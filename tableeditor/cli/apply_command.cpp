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
#include "systemtext/utf8_path.h"
#include "tableeditor/checked_batch_write.h"
#include "tableeditor/cli/apply_input.h"
#include "tableeditor/cli/listed_lines.h"
#include "tableeditor/cli/vesplin_cli.h"
#include "tableeditor/cli/vesplin_messages.h"
#include "tableeditor/entries_in_image.h"
#include "tableeditor/entry_batch.h"
#include "tableeditor/write_words.h"

namespace vesplincli {
namespace {

constexpr std::string_view kStandardInput = "-";

// The whole file of lines, or standard input; nothing when it cannot be read,
// which is said.
std::optional<std::string> ReadInput(const ApplyCommand& command, std::istream& in,
                                     const commandline::Reporter& reporter) {
  std::string content;
  if (!command.lines) {
    std::array<char, 1 << 16> block;
    while (in.read(block.data(), block.size()) || in.gcount() > 0) {
      content.append(block.data(), static_cast<std::size_t>(in.gcount()));
    }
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
    out << ChangeLine(write.index, table[write.index], write.newText) << "\n";
  }
  out << ChangedCount(writes.size(), dryRun) << "\n";
}

// Says what failed of the write and its check.
struct WriteFailureReport {
  const std::filesystem::path& rom;
  const commandline::Reporter& reporter;

  void operator()(const tableeditor::AllWritten&) const {}
  void operator()(const tableeditor::ImageReplaced& refused) const {
    reporter.Say(tableeditor::RefusalSentences(refused, tableeditor::EntryCodeForm::kNotation));
  }
  void operator()(const tableeditor::WritesUndone& undone) const {
    reporter.FileFailed(rom, undone.error);
    reporter.Say(tableeditor::UndoneMessage(undone));
  }
  void operator()(const tableeditor::WritesHalfUndone& halfUndone) const {
    reporter.FileFailed(rom, halfUndone.error);
    reporter.FileFailed(rom, halfUndone.undoError);
    reporter.Say(tableeditor::HalfUndoneMessage(halfUndone));
  }
  void operator()(const tableeditor::ReadBackFailed& failed) const {
    reporter.FileFailed(rom, failed.error);
    reporter.Say(tableeditor::ReadBackFailedMessage(failed.written));
  }
  void operator()(const tableeditor::NotAsWritten& notAsWritten) const {
    reporter.Say(tableeditor::NotAsWrittenMessage(notAsWritten.entries));
  }
};

// Writes the planned changes and checks them; says what failed.
bool WriteAndCheck(gametext::ByteFile& image, const ApplyCommand& command,
                   const gametext::CompressionTable& table,
                   const std::vector<tableeditor::EntryWrite>& writes,
                   const commandline::Reporter& reporter) {
  const tableeditor::CheckedWriteOutcome outcome =
      tableeditor::WriteAndReadBack(image, command.rom, table, writes);
  std::visit(WriteFailureReport{command.rom, reporter}, outcome);
  return std::holds_alternative<tableeditor::AllWritten>(outcome);
}

}  // namespace

int RunApply(const ApplyCommand& command, std::istream& in, std::ostream& out,
             const commandline::Reporter& reporter) {
  const auto content = ReadInput(command, in, reporter);
  if (!content) {
    reporter.Say("nothing was written.");
    return kExitRefused;
  }
  const std::string source =
      command.lines ? systemtext::Utf8FromPath(*command.lines) : std::string(kStandardInput);
  const auto input = ReadApplyInput(*content);
  if (const auto* refusedFile = std::get_if<FileRefusal>(&input)) {
    reporter.Say(RefusedFileMessage(source, *refusedFile));
    reporter.Say("nothing was written.");
    return kExitRefused;
  }
  const ListedLines& listed = std::get<ListedLines>(input);

  std::unique_ptr<gametext::ByteFile> image;
  try {
    image = gametext::OpenByteFile(
        command.rom, command.dryRun ? gametext::OpenMode::kRead : gametext::OpenMode::kReadWrite);
  } catch (const gametext::FileError& error) {
    reporter.FileFailed(command.rom, error);
    return kExitRefused;
  }
  tableeditor::DictionaryInImage dictionary;
  try {
    dictionary = tableeditor::ReadDictionaryInImage(*image);
  } catch (const gametext::FileError& error) {
    reporter.FileFailed(command.rom, error);
    reporter.Say("nothing was written.");
    return kExitRefused;
  }

  const tableeditor::BatchPlan plan =
      tableeditor::PlanBatch(listed.edits, dictionary.table, dictionary.entries);
  const auto* refused = std::get_if<std::vector<tableeditor::RefusedEdit>>(&plan);
  if (refused != nullptr || !listed.unreadable.empty()) {
    const std::vector<tableeditor::RefusedEdit> none;
    const std::vector<std::string> messages =
        RefusedLineMessages(source, listed.unreadable, refused != nullptr ? *refused : none);
    for (const std::string& message : messages) {
      reporter.Say(message);
    }
    reporter.Say(RefusedLinesSummary(messages.size()));
    return kExitRefused;
  }
  const auto& writes = std::get<std::vector<tableeditor::EntryWrite>>(plan);

  if (!command.dryRun && !writes.empty() &&
      !WriteAndCheck(*image, command, dictionary.table, writes, reporter)) {
    return kExitRefused;
  }
  try {
    image->Close();
  } catch (const gametext::FileError& error) {
    reporter.FileFailed(command.rom, error);
    return kExitRefused;
  }
  if (listed.passedOver != 0) {
    reporter.Say(PassedOverMessage(source, listed.passedOver));
  }
  PrintChanges(out, dictionary.table, writes, command.dryRun);
  return kExitSuccess;
}

}  // namespace vesplincli
