// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/cli/dictionary_of_rom.h"

#include <utility>
#include <variant>

#include "gametext/rom_checks.h"
#include "housewords/rom_refusal_words.h"
#include "scriptjobs/image_dictionary.h"

namespace tarvexcli {

// Reads the dictionary out of an image, and on failure says why and gives back nullopt, so callers
// need only choose the exit status. `force` is handed on to ReadImageDictionary unchanged.
std::optional<compressor::RomDictionary> DictionaryOfRom(const std::filesystem::path& rom,
                                                         bool force,
                                                         const commandline::Reporter& reporter) {
  scriptjobs::ImageDictionaryOutcome outcome = scriptjobs::ReadImageDictionary(rom, force);
  if (const auto* unreadable = std::get_if<scriptjobs::ImageUnreadable>(&outcome)) {
    reporter.FileFailed(rom, unreadable->error);
    return std::nullopt;
  }
  if (const auto* refused = std::get_if<scriptjobs::ImageDictionaryRefused>(&outcome)) {
    reporter.Say(housewords::CommandLineRefusalWords(rom, refused->refusal, refused->check));
    return std::nullopt;
  }
  auto& read = std::get<scriptjobs::ImageDictionaryRead>(outcome);
  // These words are an addition, not a refusal: the dictionary is still given back.
  if (scriptjobs::GhostSpeaks(read)) {
    reporter.SayUnprefixed(gametext::GhostWords());
  }
  // `read` refers into the local outcome, so the move spares a copy.
  return std::move(read.dictionary);
}

}  // namespace tarvexcli
