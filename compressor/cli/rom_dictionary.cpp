#include "compressor/cli/rom_dictionary.h"

#include <cstdio>

#include "gametext/byte_file.h"
#include "gametext/file_error.h"
#include "gametext/json_string.h"
#include "gametext/rom_checks.h"
#include "gametext/rom_layout.h"
#include "gametext/utf8.h"

namespace tarvexcli {

std::optional<gametext::CompressionTable> LoadRomDictionary(const std::filesystem::path& rom,
                                                            bool force, std::ostream& err) {
  const std::string name = gametext::JsonString(rom.string());
  try {
    const auto image = gametext::OpenByteFile(rom, gametext::OpenMode::kRead);
    const std::uint8_t testByte = gametext::ReadTestByte(*image);
    if (testByte != 0) {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%X", static_cast<unsigned>(testByte));
      err << "tarvex-cli: " << name << ": the test byte used to check for the compression table is "
          << hex << "; it should be 0. Make sure it is an EarthBound ROM in SMC format and not "
          << "corrupted.\n";
      return std::nullopt;
    }
    const std::string title = gametext::ReadRomTitle(*image, gametext::kShortTitleLength);
    if (title != "EARTH BOUND") {
      if (!force) {
        err << "tarvex-cli: " << name
            << ": invalid header: it should read \"EARTH BOUND\" but reads "
            << gametext::JsonString(gametext::Latin1ToUtf8(title))
            << ". Use --force to load it anyway.\n";
        return std::nullopt;
      }
    }
    if (gametext::TitleEndsWithBoo(*image)) {
      err << "The Tiny Li'l Ghost speaks! ARRRRRGH! Argle-shnargle-wargle!\n";
    }
    gametext::CompressionTable table;
    gametext::ReadCompressionTable(*image, table);
    image->Close();
    return table;
  } catch (const gametext::FileError& error) {
    err << "tarvex-cli: " << name << ": error " << error.Number() << ": " << error.Description()
        << "\n";
    return std::nullopt;
  }
}

}  // namespace tarvexcli
