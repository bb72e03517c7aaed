// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/cli/table_header.h"

#include "commandline/json_string.h"
#include "systemtext/utf8_path.h"

namespace tarvexcli {
namespace {

// Builds the first line of a printed table as a # comment naming where the dictionary came from. A
// ROM image is looked at before a table file, and only the path's last component is shown, so
// dumps/game.smc gives "game.smc".
std::string BaseNameJson(const std::filesystem::path& file) {
  return commandline::JsonString(systemtext::Utf8FromPath(file.filename()));
}

}  // namespace

std::string TableHeader(const DictionarySource& source) {
  if (source.rom) {
    return "# tarvex-cli table: dictionary of " + BaseNameJson(*source.rom);
  }
  if (source.table) {
    return "# tarvex-cli table: dictionary of " + BaseNameJson(*source.table);
  }
  return "# tarvex-cli table: built-in dictionary";
}

std::string FittedTableHeader(const std::filesystem::path& rom) {
  return "# tarvex-cli fit: dictionary of " + BaseNameJson(rom) + " with the proposal applied";
}

}  // namespace tarvexcli
