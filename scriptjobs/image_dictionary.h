// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <variant>

#include "compressor/dictionary/rom_dictionary.h"
#include "gametext/byte_file.h"
#include "gametext/file_error.h"
#include "gametext/rom_checks.h"

namespace scriptjobs {

// The image's dictionary, read as `tarvex-cli --rom` reads it.
struct ImageDictionaryRead {
  compressor::RomDictionary dictionary;
  gametext::RomImageCheck check;  // titleEndsWithBoo: the ghost speaks
};

// The image is refused: `refusal` says why, and whether loading it anyway
// (kOtherTitle) is the user's to choose.
struct ImageDictionaryRefused {
  compressor::RomDictionaryLoad::Refusal refusal;
  gametext::RomImageCheck check;
};

struct ImageUnreadable {
  gametext::FileError error;
};

using ImageDictionaryOutcome =
    std::variant<ImageDictionaryRead, ImageDictionaryRefused, ImageUnreadable>;

// The ghost speaks (gametext::GhostWords) when an image whose title ends in
// "BOO" is read.
inline bool GhostSpeaks(const ImageDictionaryRead& read) {
  return read.check.titleEndsWithBoo;
}

// Whether the user may load the refused image anyway.
inline bool MayLoadAnyway(const ImageDictionaryRefused& refused) {
  return refused.refusal == compressor::RomDictionaryLoad::Refusal::kOtherTitle;
}

// Opens the image for reading only, checks it and reads its dictionary.
ImageDictionaryOutcome ReadImageDictionary(
    const std::filesystem::path& image, bool loadOtherTitle,
    const gametext::ByteFileOpener& open = gametext::OpenByteFile);

}  // namespace scriptjobs
