/*
 * Loads the compression table from a ROM image, or explains on `err` why there is none and returns
 * an empty result. The image is opened for reading, LoadRomDictionary checks it, and the refusal
 * it gives back selects the message. A FileError raised on the way is reported and ends in the
 * same empty result, so a caller needs only one test.
 */
#include "compressor/cli/rom_dictionary.h"

#include "commandline/json_string.h"
#include "compressor/rom_dictionary.h"
#include "gametext/byte_file.h"
#include "gametext/file_error.h"
#include "gametext/hex_text.h"
#include "gametext/utf8.h"

namespace tarvexcli {

std::optional<gametext::CompressionTable> DictionaryOfRom(const std::filesystem::path& rom,
                                                          bool force, std::ostream& err) {
  const std::string name = commandline::JsonString(rom.string());
  try {
    const auto image = gametext::OpenByteFile(rom, gametext::OpenMode::kRead);
    compressor::RomDictionaryLoad load = compressor::LoadRomDictionary(*image, force);
    // The messages below draw on `load` alone, so the image is no longer needed.
    image->Close();
    switch (load.refusal) {
      case compressor::RomDictionaryLoad::Refusal::kTestByteNotZero:
        err << "tarvex-cli: " << name
            << ": the test byte used to check for the compression table is "
            << gametext::HexText(load.check.testByte)
            << "; it should be 0. Make sure it is an EarthBound ROM (SMC or headerless) and not "
            << "corrupted.\n";
        return std::nullopt;
      case compressor::RomDictionaryLoad::Refusal::kOtherTitle:
        err << "tarvex-cli: " << name
            << ": invalid header: it should read \"EARTH BOUND\" but reads "
            << commandline::JsonString(gametext::Latin1ToUtf8(load.check.title))
            << ". Use --force to load it anyway.\n";
        return std::nullopt;
      case compressor::RomDictionaryLoad::Refusal::kNone:
        break;
    }
    // Only an accepted image gets this far; the extra line does not change the result.
    if (load.check.titleEndsWithBoo) {
      err << "The Tiny Li'l Ghost speaks! ARRRRRGH! Argle-shnargle-wargle!\n";
    }
    // A member of a local is not moved by a plain return, so the table would be copied without
    // this.
    return std::move(load.table);
  } catch (const gametext::FileError& error) {
    err << "tarvex-cli: " << name << ": error " << error.Number() << ": " << error.Description()
        << "\n";
    return std::nullopt;
  }
}

}  // namespace tarvexcli
