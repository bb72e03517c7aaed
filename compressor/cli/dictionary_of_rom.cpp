// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/cli/dictionary_of_rom.h"

#include "commandline/json_string.h"
#include "compressor/dictionary/rom_dictionary.h"
#include "gametext/byte_file.h"
#include "gametext/file_error.h"
#include "gametext/hex_text.h"
#include "gametext/utf8.h"
#include "systemtext/utf8_path.h"

namespace tarvexcli {

std::optional<compressor::RomDictionary> DictionaryOfRom(const std::filesystem::path& rom,
                                                         bool force,
                                                         const commandline::Reporter& reporter) {
  const std::string name = commandline::JsonString(systemtext::Utf8FromPath(rom));
  try {
    const auto image = gametext::OpenByteFile(rom, gametext::OpenMode::kRead);
    compressor::RomDictionaryLoad load = compressor::LoadRomDictionary(*image, force);
    image->Close();
    switch (load.refusal) {
      case compressor::RomDictionaryLoad::Refusal::kTestByteNotZero:
        reporter.Say(name + ": the test byte used to check for the compression table is " +
                     gametext::HexText(load.check.testByte) +
                     "; it should be 0. Make sure it is an EarthBound ROM (SMC or headerless) and "
                     "not corrupted.");
        return std::nullopt;
      case compressor::RomDictionaryLoad::Refusal::kOtherTitle:
        reporter.Say(name + ": invalid header: it should read \"EARTH BOUND\" but reads " +
                     commandline::JsonString(gametext::Latin1ToUtf8(load.check.title)) +
                     ". Use --force to load it anyway.");
        return std::nullopt;
      case compressor::RomDictionaryLoad::Refusal::kNone:
        break;
    }
    if (load.check.titleEndsWithBoo) {
      reporter.SayUnprefixed("The Tiny Li'l Ghost speaks! ARRRRRGH! Argle-shnargle-wargle!");
    }
    return std::move(load.dictionary);
  } catch (const gametext::FileError& error) {
    reporter.FileFailed(rom, error);
    return std::nullopt;
  }
}

}  // namespace tarvexcli
