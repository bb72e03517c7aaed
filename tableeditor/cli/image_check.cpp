// SPDX-License-Identifier: GPL-3.0-or-later
#include "tableeditor/cli/image_check.h"

#include "gametext/file_error.h"
#include "gametext/rom_checks.h"
#include "housewords/rom_refusal_words.h"

namespace vesplincli {

// Turns the checks of an opened image into one yes or no, and reports the reason before each no.
// `force` matters only to RefusalOf, so it cannot turn a failed read into a yes.
bool ImagePassesChecks(gametext::ByteFile& image, const std::filesystem::path& rom, bool force,
                       const commandline::Reporter& reporter) {
  gametext::RomImageCheck check;
  try {
    check = gametext::CheckRomImage(image);
  } catch (const gametext::FileError& error) {
    reporter.FileFailed(rom, error);
    return false;
  }
  const gametext::RomImageRefusal refusal = gametext::RefusalOf(check, force);
  if (refusal != gametext::RomImageRefusal::kNone) {
    reporter.Say(housewords::CommandLineRefusalWords(rom, refusal, check));
    return false;
  }
  return true;
}

}  // namespace vesplincli
