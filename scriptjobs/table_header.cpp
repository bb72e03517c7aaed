// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptjobs/table_header.h"

#include "housewords/json_string.h"
#include "systemtext/utf8_path.h"

namespace scriptjobs {
namespace {

// Drops the folders, so the same file gives the same header wherever it lies. The result brings
// its own quotes, which is why the callers add none around it: x/game.smc comes out as "game.smc",
// quotes included.
std::string BaseNameJson(const std::filesystem::path& file) {
  return housewords::JsonString(systemtext::Utf8FromPath(file.filename()));
}

}  // namespace

std::string TableHeader(const std::optional<std::filesystem::path>& dictionaryFile) {
  if (dictionaryFile) {
    return "# tarvex-cli table: dictionary of " + BaseNameJson(*dictionaryFile);
  }
  return "# tarvex-cli table: built-in dictionary";
}

std::string FittedTableHeader(const std::filesystem::path& rom) {
  return "# tarvex-cli fit: dictionary of " + BaseNameJson(rom) + " with the proposal applied";
}

}  // namespace scriptjobs
