// SPDX-License-Identifier: GPL-3.0-or-later
#include "tableeditor/cli/vesplin_cli.h"

#include <optional>
#include <string_view>
#include <variant>

#include "commandline/common_requests.h"
#include "commandline/reporter.h"
#include "gametext/byte_file.h"
#include "gametext/code_notation.h"
#include "gametext/compression_table.h"
#include "gametext/file_error.h"
#include "housewords/dictionary_listing.h"
#include "tableeditor/apply_edits.h"
#include "tableeditor/cli/apply_command.h"
#include "tableeditor/cli/image_check.h"
#include "tableeditor/cli/vesplin_arguments.h"
#include "tableeditor/cli/vesplin_messages.h"
#include "tableeditor/entry_search.h"
#include "tableeditor/entry_write_back.h"
#include "tableeditor/entry_write_plan.h"
#include "tableeditor/list_sections.h"

namespace vesplincli {
namespace {

// In the layout help2man reads, so that the manual page is made from it.
constexpr std::string_view kHelp =
    "Usage: vesplin-cli list ROM [--section 15|16|17] [--json] [--force]\n"
    "  or:  vesplin-cli find ROM TEXT [--force]\n"
    "  or:  vesplin-cli set ROM CODE TEXT [--force]\n"
    "  or:  vesplin-cli apply ROM [FILE] [--dry-run] [--force]\n"
    "Lists, finds and overwrites the dictionary entries of a ROM image of the game\n"
    "(SMC form or headerless), as the editor Vesplin does. Every command first\n"
    "checks the image's test byte and title as tarvex-cli --rom does, and goes no\n"
    "further with an image it refuses.\n"
    "\n"
    "Commands:\n"
    "  list   Prints the dictionary entries as the editor lists them: each entry's\n"
    "         code, a tab and its text as a JSON string.\n"
    "  find   Prints the code of the first entry whose text is exactly TEXT.\n"
    "  set    Writes TEXT over the entry with that CODE (\"[15 01]\" to \"[17 FF]\",\n"
    "         with or without the brackets, hexadecimal digits in either case;\n"
    "         the codes of apply's lines and of tarvex-cli fit --keep are read\n"
    "         the same way) in place, padded with blanks to the entry's length.\n"
    "         TEXT may not be longer than the entry as listed.\n"
    "  apply  Writes many entries at once, each as set does, from lines in the\n"
    "         form list prints them, read from FILE, or from standard input when\n"
    "         FILE is missing or \"-\": list, edit, apply. FILE may instead be a\n"
    "         table file (HEX=text lines, such as \"1501= in the \"), as\n"
    "         tarvex-cli table or another tool writes one: each line from 1501 to\n"
    "         17FF is the change that entry's list line would be, and may not have\n"
    "         an empty text; a line of one of the game's characters must give that\n"
    "         character; other lines (1500, control codes, other marks) are passed\n"
    "         over and counted. A file holds lines of one form only. A line whose\n"
    "         entry already holds its text changes nothing. Every line is checked\n"
    "         first: if any is refused, nothing is written. If a write fails, the\n"
    "         entries written so far get their old bytes back. After writing, the\n"
    "         dictionary is read back and checked. Prints each change (code, old\n"
    "         text and new text, tab-separated) and how many entries changed.\n"
    "\n"
    "Options:\n"
    "      --section N  Lists section N (15, 16 or 17) only.\n"
    "      --json       Prints one JSON array of {\"index\", \"code\", \"text\"}.\n"
    "      --dry-run    Prints the changes apply would make, and writes nothing.\n"
    "      --force      Takes a ROM image whose title is not \"EARTH BOUND\" all the\n"
    "                   same; never one whose test byte is wrong.\n"
    "  -h, --help       Shows this text.\n"
    "      --version    Shows the version.\n"
    "\n"
    "Exit status:\n"
    "  0  success\n"
    "  1  a refused input or ROM image, a failed file, or output that could not be\n"
    "     written; when the report of a write cannot be written, standard error\n"
    "     says what was written\n"
    "  2  a usage error\n";

// Reads the whole dictionary of `image`, or says why it could not be read.
std::optional<gametext::CompressionTable> ReadTable(gametext::ByteFile& image,
                                                    const std::filesystem::path& rom,
                                                    const commandline::Reporter& reporter) {
  // Filled in place by ReadCompressionTable. If that throws partway, the catch drops the table and
  // the caller gets nullopt, so no half-read dictionary gets out.
  gametext::CompressionTable table;
  try {
    gametext::ReadCompressionTable(image, table);
  } catch (const gametext::FileError& error) {
    // The failure is reported here, so a caller that gets nullopt must not report it again, only
    // choose its exit status.
    reporter.FileFailed(rom, error);
    return std::nullopt;
  }
  return table;
}

// The dictionary of the image at `rom`, opened for reading only, once the
// image passes its checks.
std::optional<gametext::CompressionTable> ReadTableOf(const std::filesystem::path& rom, bool force,
                                                      const commandline::Reporter& reporter) {
  try {
    const auto image = gametext::OpenByteFile(rom, gametext::OpenMode::kRead);
    if (!ImagePassesChecks(*image, rom, force, reporter)) {
      return std::nullopt;
    }
    return ReadTable(*image, rom, reporter);
  } catch (const gametext::FileError& error) {
    reporter.FileFailed(rom, error);
    return std::nullopt;
  }
}

int RunList(const ListCommand& command, std::ostream& out, const commandline::Reporter& reporter) {
  const auto table = ReadTableOf(command.rom, command.force, reporter);
  if (!table) {
    return kExitRefused;
  }
  std::vector<housewords::ListedEntry> entries;
  for (int WhichList = 1; WhichList <= 3; ++WhichList) {
    if (command.WhichList && *command.WhichList != WhichList) {
      continue;
    }
    const tableeditor::ListRange range = *tableeditor::RangeOfList(WhichList);
    for (int row = 0; row < range.rowCount; ++row) {
      const std::size_t index = range.firstIndex + static_cast<std::size_t>(row);
      entries.push_back({index, (*table)[index]});
    }
  }
  housewords::PrintEntries(out, entries, command.json);
  return kExitSuccess;
}

int RunFind(const FindCommand& command, std::ostream& out, const commandline::Reporter& reporter) {
  const auto table = ReadTableOf(command.rom, command.force, reporter);
  if (!table) {
    return kExitRefused;
  }
  const auto index = tableeditor::FindEntry(*table, command.text);
  if (!index) {
    reporter.SayUnprefixed("Entry not found");
    return kExitRefused;
  }
  out << gametext::DictionaryCodeText(*index) << "\n";
  return kExitSuccess;
}

int RunSet(const SetCommand& command, const commandline::Reporter& reporter,
           const gametext::ByteFileOpener& openImage) {
  const auto index = gametext::EntryOfCodeText(command.code);
  if (!index) {
    reporter.Say(SetCodeRefusal(command.code));
    return kExitRefused;
  }
  try {
    const auto image = openImage(command.rom, gametext::OpenMode::kReadWrite);
    if (!ImagePassesChecks(*image, command.rom, command.force, reporter)) {
      reporter.Say(tableeditor::kNothingWritten);
      return kExitRefused;
    }
    const auto table = ReadTable(*image, command.rom, reporter);
    if (!table) {
      reporter.Say(tableeditor::kNothingWritten);
      return kExitRefused;
    }
    // The limit is the entry as the editor shows it, as in the window.
    const std::size_t limit = (*table)[*index].size();
    if (const auto tooLong = tableeditor::CheckListedLength(*index, command.text, limit)) {
      reporter.Say(SetTooLongRefusal(*tooLong));
      return kExitRefused;
    }
    const tableeditor::EntryWriteOutcome written =
        tableeditor::WriteEntry(*image, command.rom, *index, command.text, limit);
    if (const auto* refusal = std::get_if<tableeditor::SaveRefusal>(&written)) {
      reporter.Say(tableeditor::RefusalSentences(*refusal, tableeditor::EntryCodeForm::kNotation));
      return kExitRefused;
    }
    if (const auto* replaced = std::get_if<tableeditor::ImageReplacedWhileWriting>(&written)) {
      reporter.Say(tableeditor::ReplacedWhileWritingSentences(
          *replaced, tableeditor::EntryCodeForm::kNotation));
      image->Close();
      return kExitRefused;
    }
    image->Close();
  } catch (const gametext::FileError& error) {
    reporter.FileFailed(command.rom, error);
    return kExitRefused;
  }
  return kExitSuccess;
}

}  // namespace

int RunVesplinCli(const std::vector<std::string>& words, std::istream& in, std::ostream& out,
                  std::ostream& err, commandline::WrittenFiles& written,
                  const gametext::ByteFileOpener& openImage) {
  const Arguments arguments = ParseArguments(words);
  if (const auto answered = commandline::AnswerCommonRequests(
          {kProgramName, VESPLIN_VERSION_TEXT, kHelp}, arguments, out, err)) {
    return *answered;
  }
  const commandline::Reporter reporter(kProgramName, err);
  if (const auto* list = std::get_if<ListCommand>(&arguments)) {
    return RunList(*list, out, reporter);
  }
  if (const auto* find = std::get_if<FindCommand>(&arguments)) {
    return RunFind(*find, out, reporter);
  }
  if (const auto* apply = std::get_if<ApplyCommand>(&arguments)) {
    return RunApply(*apply, in, out, reporter, written, openImage);
  }
  return RunSet(std::get<SetCommand>(arguments), reporter, openImage);
}

}  // namespace vesplincli
