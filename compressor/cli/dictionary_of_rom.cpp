// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/cli/dictionary_of_rom.h"

#include "compressor/dictionary/rom_dictionary.h"
#include "gametext/byte_file.h"
#include "gametext/file_error.h"
#include "gametext/rom_checks.h"
#include "scriptjobs/rom_refusal_words.h"

namespace tarvexcli {

std::optional<compressor::RomDictionary> DictionaryOfRom(const std::filesystem::path& rom,
                                                         bool force,
                                                         const commandline::Reporter& reporter) {
  try {
    const auto image = gametext::OpenByteFile(rom, gametext::OpenMode::kRead);
    compressor::RomDictionaryLoad load = compressor::LoadRomDictionary(*image, force);
    image->Close();
    switch (load.refusal) {
      case compressor::RomDictionaryLoad::Refusal::kTestByteNotZero:
        reporter.Say(scriptjobs::TestByteRefusalWords(rom, load.check));
        return std::nullopt;
      case compressor::RomDictionaryLoad::Refusal::kOtherTitle:
        reporter.Say(scriptjobs::OtherTitleWords(rom, load.check) +
                     " Use --force to load it anyway.");
        return std::nullopt;
      case compressor::RomDictionaryLoad::Refusal::kNone:
        break;
    }
    if (load.check.titleEndsWithBoo) {
      reporter.SayUnprefixed(gametext::GhostWords());
    }
    return std::move(load.dictionary);
  } catch (const gametext::FileError& error) {
    reporter.FileFailed(rom, error);
    return std::nullopt;
  }
}

}  // namespace tarvexcli
