#include "tableeditor/cli/vesplin_cli.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "commandline/common_requests.h"
#include "commandline/dictionary_listing.h"
#include "commandline/json_string.h"
#include "gametext/byte_file.h"
#include "gametext/code_notation.h"
#include "gametext/compression_table.h"
#include "gametext/file_error.h"
#include "gametext/utf8.h"
#include "systemtext/utf8_path.h"
#include "tableeditor/cli/vesplin_arguments.h"
#include "tableeditor/entry_search.h"
#include "tableeditor/entry_write_back.h"
#include "tableeditor/list_sections.h"

namespace vesplincli {
namespace {

// In the layout help2man reads, so that the manual page is made from it.
constexpr std::string_view kHelp =
    "Usage: vesplin-cli list ROM [--section 15|16|17] [--json]\n"
    "  or:  vesplin-cli find ROM TEXT\n"
    "  or:  vesplin-cli set ROM CODE TEXT\n"
    "Lists, finds and overwrites the dictionary entries of a ROM image of the game\n"
    "in SMC form, as the editor Vesplin does.\n"
    "\n"
    "Commands:\n"
    "  list  Prints the dictionary entries as the editor lists them: each entry's\n"
    "        code, a tab and its text as a JSON string.\n"
    "  find  Prints the code of the first entry whose text is exactly TEXT.\n"
    "  set   Writes TEXT over the entry with that CODE (\"[15 01]\" to \"[17 FF]\",\n"
    "        with or without the brackets) in place, padded with blanks to the\n"
    "        entry's length. TEXT may not be longer than the entry as listed.\n"
    "\n"
    "Options:\n"
    "      --section N  Lists section N (15, 16 or 17) only.\n"
    "      --json       Prints one JSON array of {\"index\", \"code\", \"text\"}.\n"
    "  -h, --help       Shows this text.\n"
    "      --version    Shows the version.\n"
    "\n"
    "Exit status:\n"
    "  0  success\n"
    "  1  a refused input or a failed file\n"
    "  2  a usage error\n";

// Messages break lines with a carriage return alone, as the window shows them.
std::string OneLine(std::string message) {
  std::replace(message.begin(), message.end(), '\r', ' ');
  return message;
}

void ReportFileError(const std::filesystem::path& rom, const gametext::FileError& error,
                     std::ostream& err) {
  err << "vesplin-cli: " << commandline::JsonString(systemtext::Utf8FromPath(rom)) << ": error "
      << error.Number() << ": " << error.Description() << "\n";
}

// Reads the whole dictionary of `image`, or says why it could not be read.
std::optional<gametext::CompressionTable> ReadTable(gametext::ByteFile& image,
                                                    const std::filesystem::path& rom,
                                                    std::ostream& err) {
  gametext::CompressionTable table;
  try {
    gametext::ReadCompressionTable(image, table);
  } catch (const gametext::FileError& error) {
    ReportFileError(rom, error, err);
    return std::nullopt;
  }
  return table;
}

// The dictionary of the image at `rom`, opened for reading only.
std::optional<gametext::CompressionTable> ReadTableOf(const std::filesystem::path& rom,
                                                      std::ostream& err) {
  try {
    const auto image = gametext::OpenByteFile(rom, gametext::OpenMode::kRead);
    return ReadTable(*image, rom, err);
  } catch (const gametext::FileError& error) {
    ReportFileError(rom, error, err);
    return std::nullopt;
  }
}

int RunList(const ListCommand& command, std::ostream& out, std::ostream& err) {
  const auto table = ReadTableOf(command.rom, err);
  if (!table) {
    return kExitRefused;
  }
  std::vector<commandline::ListedEntry> entries;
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
  commandline::PrintEntries(out, entries, command.json);
  return kExitSuccess;
}

int RunFind(const FindCommand& command, std::ostream& out, std::ostream& err) {
  const auto table = ReadTableOf(command.rom, err);
  if (!table) {
    return kExitRefused;
  }
  const auto index = tableeditor::FindEntry(*table, command.text);
  if (!index) {
    err << "Entry not found\n";
    return kExitRefused;
  }
  out << gametext::DictionaryCodeText(*index) << "\n";
  return kExitSuccess;
}

int RunSet(const SetCommand& command, std::ostream& err) {
  const auto index = IndexOfCodeText(command.code);
  if (!index) {
    err << "vesplin-cli: " << commandline::JsonString(command.code)
        << " is not a dictionary code from [15 01] to [17 FF]; nothing was written.\n";
    return kExitRefused;
  }
  try {
    const auto image = gametext::OpenByteFile(command.rom, gametext::OpenMode::kReadWrite);
    const auto table = ReadTable(*image, command.rom, err);
    if (!table) {
      err << "vesplin-cli: nothing was written.\n";
      return kExitRefused;
    }
    // The limit is the entry as the editor shows it, as in the window.
    const std::size_t limit = (*table)[*index].size();
    const std::size_t length = gametext::DecodeUtf8(command.text).size();
    if (length > limit) {
      err << "vesplin-cli: the text is " << length << " characters long, but entry "
          << gametext::DictionaryCodeText(*index) << " holds at most " << limit
          << "; nothing was written.\n";
      return kExitRefused;
    }
    if (const auto refusal = tableeditor::WriteEntry(*image, *index, command.text, limit)) {
      err << "vesplin-cli: "
          << OneLine(tableeditor::RefusalMessage(*refusal, tableeditor::EntryCodeForm::kNotation))
          << "\n";
      return kExitRefused;
    }
    image->Close();
  } catch (const gametext::FileError& error) {
    ReportFileError(command.rom, error, err);
    return kExitRefused;
  }
  return kExitSuccess;
}

}  // namespace

int RunVesplinCli(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
  const Arguments arguments = ParseArguments(words);
  if (const auto answered = commandline::AnswerCommonRequests(
          {"vesplin-cli", VESPLIN_VERSION_TEXT, kHelp}, arguments, out, err)) {
    return *answered;
  }
  if (const auto* list = std::get_if<ListCommand>(&arguments)) {
    return RunList(*list, out, err);
  }
  if (const auto* find = std::get_if<FindCommand>(&arguments)) {
    return RunFind(*find, out, err);
  }
  return RunSet(std::get<SetCommand>(arguments), err);
}

}  // namespace vesplincli
