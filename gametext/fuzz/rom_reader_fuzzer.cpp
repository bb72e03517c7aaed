// SPDX-License-Identifier: GPL-3.0-or-later
// The ROM checks and the dictionary reader on arbitrary file contents,
// including files that end before each position that is read. The table read
// must equal the one worked out from the bytes directly, a file that ends
// early must say so, and the file must never change. The dictionary's bytes
// must be the file's own from entry 0 to where the table's read ended, and
// must read as the same texts, sizes and unreadable bytes.

#include <algorithm>
#include <cstdint>
#include <string>

#include "gametext/compression_table.h"
#include "gametext/dictionary_bytes.h"
#include "gametext/dictionary_fingerprint.h"
#include "gametext/file_error.h"
#include "gametext/fuzz/fuzz_promise.h"
#include "gametext/fuzz/fuzzed_rom_image.h"
#include "gametext/rom_checks.h"
#include "gametext/rom_layout.h"
#include "gametext/tests/support/memory_byte_file.h"
#include "gametext/tests/support/reference_dictionary_reader.h"

using fuzzing::Require;

namespace {

// A check may fail only because the file is too short for it.
template <typename Check>
void RunCheck(Check check) {
  try {
    check();
  } catch (const gametext::FileError& error) {
    Require(error.Number() == gametext::kFileEndsEarlyError);
    Require(error.Source() == gametext::FileErrorSource::kFileLayer);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> image = fuzzing::FuzzedRomImage(data, size);
  testsupport::MemoryByteFile file(image, testsupport::MemoryByteFile::Reads::kForget);

  RunCheck([&] { gametext::CheckRomImage(file); });
  RunCheck([&] { gametext::TitleEndsWithBoo(file); });
  RunCheck([&] { gametext::ReadRomTitle(file, gametext::kShortTitleLength); });

  const testsupport::ReferenceRead reference = testsupport::ReadDictionaryReference(image);
  gametext::CompressionTable table;
  table.fill("stale");
  gametext::EntrySizes sizes;
  gametext::FirstUnreadableBytes unreadable;
  try {
    gametext::ReadCompressionTable(file, table, sizes, unreadable);
    Require(reference.complete);
  } catch (const gametext::FileError& error) {
    Require(!reference.complete);
    Require(error.Number() == gametext::kFileEndsEarlyError);
    Require(error.Source() == gametext::FileErrorSource::kFileLayer);
  }
  Require(table == reference.table);
  const std::uint64_t tableEnd = file.Position();

  try {
    const gametext::DictionaryBytes dictionary = gametext::ReadDictionaryBytes(file);
    Require(reference.complete);
    const std::uint64_t start = gametext::LayoutOf(file).dictionaryOffset;
    Require(std::equal(dictionary.Run().begin(), dictionary.Run().end(),
                       image.begin() + static_cast<std::ptrdiff_t>(start),
                       image.begin() + static_cast<std::ptrdiff_t>(tableEnd)));
    for (std::size_t index = 0; index < gametext::kCompressionTableSize; ++index) {
      std::string text;
      for (const gametext::GameByte byte : dictionary.Entry(index)) {
        const gametext::DecodedGameChar decoded = gametext::DecodeGameChar(byte);
        Require(decoded.kind != gametext::DecodedKind::kTerminator);
        if (decoded.kind == gametext::DecodedKind::kCharacter) {
          text += decoded.character;
        }
      }
      Require(text == table[index]);
    }
    gametext::CompressionTable tableFromBytes;
    gametext::EntrySizes sizesFromBytes;
    gametext::FirstUnreadableBytes unreadableFromBytes;
    gametext::ReadCompressionTable(dictionary, tableFromBytes, sizesFromBytes, unreadableFromBytes);
    Require(tableFromBytes == table && sizesFromBytes == sizes &&
            unreadableFromBytes == unreadable);
    const std::string printed = gametext::FingerprintText(gametext::FingerprintOf(dictionary));
    Require(gametext::ParseFingerprint(printed) == gametext::FingerprintOf(dictionary));
  } catch (const gametext::FileError& error) {
    Require(!reference.complete);
    Require(error.Number() == gametext::kFileEndsEarlyError);
  }
  Require(file.Bytes() == image);
  return 0;
}
