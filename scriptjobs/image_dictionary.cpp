// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptjobs/image_dictionary.h"

#include <utility>

namespace scriptjobs {

// Opens an image, loads its dictionary and sorts the result into one of three outcomes. A
// FileError from opening, loading or closing becomes ImageUnreadable.
ImageDictionaryOutcome ReadImageDictionary(const std::filesystem::path& image, bool loadOtherTitle,
                                           const gametext::ByteFileOpener& open) {
  try {
    const auto file = open(image, gametext::OpenMode::kRead);
    compressor::RomDictionaryLoad load = compressor::LoadRomDictionary(*file, loadOtherTitle);
    file->Close();
    // A load without a dictionary counts as refused whatever its refusal says, so the dereference
    // below has a value.
    if (load.refusal != compressor::RomDictionaryLoad::Refusal::kNone || !load.dictionary) {
      return ImageDictionaryRefused{load.refusal, load.check};
    }
    return ImageDictionaryRead{std::move(*load.dictionary), load.check};
  } catch (const gametext::FileError& error) {
    return ImageUnreadable{error};
  }
}

}  // namespace scriptjobs
