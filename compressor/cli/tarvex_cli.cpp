#include "compressor/cli/tarvex_cli.h"

#include <optional>
#include <string_view>

#include "commandline/common_requests.h"
#include "commandline/dictionary_listing.h"
#include "commandline/json_string.h"
#include "compressor/active_dictionary.h"
#include "compressor/built_in_dictionary.h"
#include "compressor/cli/rom_dictionary.h"
#include "compressor/cli/tarvex_arguments.h"
#include "compressor/compress_text.h"
#include "compressor/compression_figures.h"

namespace tarvexcli {
namespace {

constexpr std::string_view kHelp =
    "Usage:\n"
    "  tarvex-cli compress [--rom FILE [--force]] [--json] [TEXT]\n"
    "  tarvex-cli dictionary [--rom FILE [--force]] [--json]\n"
    "\n"
    "compress    Compresses TEXT, or else each line of standard input on its own,\n"
    "            and prints the code text, one line for each text.\n"
    "dictionary  Prints the active dictionary: each entry's code, a tab and its\n"
    "            text as a JSON string.\n"
    "\n"
    "--rom FILE  Uses the dictionary of this ROM image (SMC form) instead of the\n"
    "            built-in one, after checking its test byte and title.\n"
    "--force     Loads a ROM image whose title is not \"EARTH BOUND\" all the same.\n"
    "--json      Prints JSON: one object per text for compress, one array for\n"
    "            dictionary.\n"
    "--help      Shows this text.\n"
    "--version   Shows the version.\n"
    "\n"
    "Exit status: 0 success, 1 a refused text or ROM image, 2 a usage error.\n";

// The dictionary a command asked for, or nothing when its ROM was refused.
std::optional<compressor::ActiveDictionary> ChooseDictionary(const DictionarySource& source,
                                                             std::ostream& err) {
  compressor::ActiveDictionary dictionary;
  if (source.rom) {
    const auto table = DictionaryOfRom(*source.rom, source.force, err);
    if (!table) {
      return std::nullopt;
    }
    dictionary.ReplaceCompressionTable(*table);
    dictionary.SetUseLoadedTable(true);
  }
  return dictionary;
}

// Compresses one text and prints its line; false when the text is refused.
bool CompressOne(std::string_view text, const compressor::PhraseIndex& index, bool json,
                 std::ostream& out, std::ostream& err, const std::string& where) {
  const compressor::CompressionOutcome outcome = compressor::CompressText(text, index);
  if (const auto* refused = std::get_if<gametext::UnencodableCharacter>(&outcome)) {
    const std::string message = gametext::UnencodableMessage(*refused);
    err << "tarvex-cli: " << where << message << "\n";
    if (json) {
      out << "{\"text\": " << commandline::JsonString(text)
          << ", \"error\": " << commandline::JsonString(message) << "}\n";
    } else {
      out << "\n";
    }
    return false;
  }
  const auto& compression = std::get<compressor::Compression>(outcome);
  if (!json) {
    out << compression.codeText << "\n";
    return true;
  }
  // An empty text has no ratio of its own; it saves nothing.
  const compressor::CompressionFigures figures =
      compression.characterCount == 0
          ? compressor::CompressionFigures{0, 0, 0}
          : compressor::ComputeFigures(compression.byteCount, compression.characterCount,
                                       compression.characterCount);
  out << "{\"text\": " << commandline::JsonString(text)
      << ", \"codes\": " << commandline::JsonString(compression.codeText)
      << ", \"bytes\": " << figures.byteCount << ", \"ratio\": " << figures.ratio
      << ", \"saved\": " << figures.saved << "}\n";
  return true;
}

int RunCompress(const CompressCommand& command, std::istream& in, std::ostream& out,
                std::ostream& err) {
  const auto dictionary = ChooseDictionary(command.source, err);
  if (!dictionary) {
    return kExitRefused;
  }
  const compressor::PhraseIndex& index = dictionary->Index();
  if (command.text) {
    return CompressOne(*command.text, index, command.json, out, err, "") ? kExitSuccess
                                                                         : kExitRefused;
  }
  bool allCompressed = true;
  std::string line;
  for (std::size_t number = 1; std::getline(in, line); ++number) {
    // A CRLF line break separates texts just as LF does.
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    const std::string where = "line " + std::to_string(number) + ": ";
    allCompressed = CompressOne(line, index, command.json, out, err, where) && allCompressed;
  }
  return allCompressed ? kExitSuccess : kExitRefused;
}

int RunDictionary(const DictionaryCommand& command, std::ostream& out, std::ostream& err) {
  const auto dictionary = ChooseDictionary(command.source, err);
  if (!dictionary) {
    return kExitRefused;
  }
  std::vector<commandline::ListedEntry> entries;
  if (dictionary->UseLoadedTable()) {
    const gametext::CompressionTable& table = dictionary->CompressionTable();
    for (std::size_t index = 0; index < table.size(); ++index) {
      entries.push_back({index, table[index]});
    }
  } else {
    const auto& rows = compressor::BuiltInDictionary;
    for (std::size_t row = 0; row < rows.size(); ++row) {
      entries.push_back({row + 1, rows[row].phrase});
    }
  }
  commandline::PrintEntries(out, entries, command.json);
  return kExitSuccess;
}

}  // namespace

int RunTarvexCli(const std::vector<std::string>& words, std::istream& in, std::ostream& out,
                 std::ostream& err) {
  const Arguments arguments = ParseArguments(words);
  if (const auto answered = commandline::AnswerCommonRequests(
          {"tarvex-cli", TARVEX_VERSION_TEXT, kHelp}, arguments, out, err)) {
    return *answered;
  }
  if (const auto* compress = std::get_if<CompressCommand>(&arguments)) {
    return RunCompress(*compress, in, out, err);
  }
  return RunDictionary(std::get<DictionaryCommand>(arguments), out, err);
}

}  // namespace tarvexcli
