// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "gametext/byte_file.h"
#include "gametext/compression_table.h"
#include "gametext/dictionary_bytes.h"
#include "gametext/dictionary_fingerprint.h"
#include "gametext/rom_checks.h"

namespace compressor {

// The bytes a dictionary lies in and the fingerprint that names them, kept
// together so that no one names a dictionary by bytes it was not read from.
struct FingerprintedBytes {
  gametext::DictionaryBytes bytes;
  gametext::DictionaryFingerprint fingerprint;
};

FingerprintedBytes FingerprintBytes(gametext::DictionaryBytes bytes);

// A ROM image's dictionary as one read of the image gives it: the table, the
// bytes each entry takes there, which bound what a new text may hold, and
// where an entry holds a byte without a character.
struct RomDictionary {
  gametext::CompressionTable table;
  gametext::EntrySizes entrySizes;
  gametext::FirstUnreadableBytes firstUnreadableBytes;
  // The bytes the three above were read from, with their fingerprint: an
  // image's, or an image's with writes put in memory. Empty for a table that
  // never lay in an image, which has no bytes to be named by.
  std::optional<FingerprintedBytes> image;
};

// The dictionary those bytes hold, as the read of an image holding them gives
// it, carrying the bytes and their fingerprint.
RomDictionary RomDictionaryOfBytes(gametext::DictionaryBytes bytes);

// Loading a ROM image's dictionary for the compressor: the image's checks,
// then its dictionary. Every front end turns this one value into its own words.
struct RomDictionaryLoad {
  using Refusal = gametext::RomImageRefusal;

  gametext::RomImageCheck check;
  Refusal refusal = Refusal::kNone;
  // The whole dictionary, when nothing refused the image.
  std::optional<RomDictionary> dictionary;
};

// The image's checks decide for the compressor as for every other reader.
using gametext::RefusalOf;

// Checks `image` and, unless that refuses it, reads its whole dictionary with
// the entries' sizes, bytes and fingerprint, all from one read of its bytes.
// Throws FileError when the file fails or ends early; nothing is kept then.
RomDictionaryLoad LoadRomDictionary(gametext::ByteFile& image, bool loadOtherTitle);

}  // namespace compressor
