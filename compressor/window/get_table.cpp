// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/window/get_table.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "compressor/dictionary/rom_dictionary.h"
#include "compressor/encoding/number_text.h"
#include "compressor/window/program_title.h"
#include "compressor/window/visible_text.h"
#include "gametext/compression_table.h"
#include "gametext/file_error.h"
#include "gametext/hex_text.h"
#include "gametext/rom_checks.h"

namespace compressor {
namespace {

using dialogs::Answer;
using dialogs::Message;
using dialogs::MessageButtons;
using dialogs::MessageIcon;

Message TestByteMessage(std::uint8_t testByte) {
  return {"Test byte used to check for compression table is " + gametext::HexText(testByte) +
              ". It should be 0. Please make sure" + "\r" +
              " you are using an Earthbound SMC format ROM or is not corrupted." + "\r\r" +
              "Table loading aborted.",
          "Wimbrel used VED Odoze Verir. The Potential Bug stopped moving!", MessageIcon::kCritical,
          MessageButtons::kOk};
}

// The title is made of whatever bytes the image holds, so it goes through VisibleBytes before it
// is put in the message.
Message TitleQuestion(const std::string& title, const std::filesystem::path& path) {
  return {"Invalid header. Should read \"EARTH BOUND\". Reads \"" + VisibleBytes(title) + "\"" +
              "." + "\r" + "Make sure " + VisiblePath(path) + " is a Earthbound" + " ROM." +
              "\r\r" + "Load anyways?",
          kProgramTitle, MessageIcon::kCritical, MessageButtons::kYesNo, Answer::kYes};
}

Message ErrorMessage(const gametext::FileError& failure) {
  return {"Error # " + NumberText(failure.Number()) + "\r" + failure.Description(),
          "VED Odoze Verir did not have any effect on the Compressor!", MessageIcon::kCritical,
          MessageButtons::kOk};
}

// The steps from opening the file to the success message. Answers whether the
// dictionary was loaded.
bool LoadFrom(const std::filesystem::path& path, dialogs::Dialogs& dialogs,
              ActiveDictionary& dictionary, const gametext::ByteFileOpener& openFile) {
  // A FileError from here or from a later step is not caught in this function; it passes to
  // GetTable, and `image` is released on the way.
  const std::unique_ptr<gametext::ByteFile> image = openFile(path, gametext::OpenMode::kRead);

  const gametext::RomImageCheck check = gametext::CheckRomImage(*image);
  // The test byte comes first and is final: a non-zero one ends the load without a question, even
  // when the title is wrong too.
  if (RefusalOf(check, true) == RomDictionaryLoad::Refusal::kTestByteNotZero) {
    dialogs.ShowMessage(TestByteMessage(check.testByte));
    image->Close();
    return false;
  }

  // The question shows only for a differing title, because && stops before ShowMessage otherwise.
  // Any answer but Yes aborts; Yes carries on with the same open file.
  if (RefusalOf(check, false) == RomDictionaryLoad::Refusal::kOtherTitle &&
      dialogs.ShowMessage(TitleQuestion(check.title, path)) != Answer::kYes) {
    dialogs.ShowMessage(
        {"Loading aborted", kProgramTitle, MessageIcon::kInformation, MessageButtons::kOk});
    image->Close();
    return false;
  }

  // Only an extra message. Loading goes on after it.
  if (check.titleEndsWithBoo) {
    dialogs.ShowMessage(
        {gametext::kGhostCry, gametext::kGhostTitle, MessageIcon::kCritical, MessageButtons::kOk});
  }

  {
    dialogs::WaitPointer wait(dialogs);
    // Filled apart from the dictionary, so a read that throws halfway leaves no partly replaced
    // table.
    auto table = std::make_unique<gametext::CompressionTable>();
    gametext::ReadCompressionTable(*image, *table);
    // Closed before the replacement, so an exception at this point too would leave the old table
    // in place.
    image->Close();
    dictionary.ReplaceCompressionTable(*table);
  }
  // The wait pointer ended with the block above, before this message.
  dialogs.ShowMessage({"Compression table successfully loaded.", kProgramTitle,
                       MessageIcon::kInformation, MessageButtons::kOk});
  return true;
}

}  // namespace

void GetTable(dialogs::Dialogs& dialogs, ActiveDictionary& dictionary,
              const gametext::ByteFileOpener& openFile) {
  const std::optional<std::filesystem::path> chosen =
      dialogs.AskOpenFile({"Get Compression Table", "SMC/SFC ROM (*.smc *.sfc)|*.smc;*.sfc"});
  // A cancelled file dialog gives no path, and nothing has been touched yet.
  if (!chosen) {
    return;
  }
  // The file and the wait pointer are released before the message shows.
  std::optional<gametext::FileError> failure;
  try {
    if (LoadFrom(*chosen, dialogs, dictionary, openFile)) {
      // Set after LoadFrom has shown its success message. When LoadFrom answers false the flag
      // keeps its value, so a table loaded earlier stays in use if it was.
      dictionary.SetUseLoadedTable(true);
    }
  } catch (const gametext::FileError& error) {
    // Copied, because `error` ends with the handler and the message is shown after it.
    failure = error;
  }
  if (failure) {
    dialogs.ShowMessage(ErrorMessage(*failure));
  }
}

}  // namespace compressor
