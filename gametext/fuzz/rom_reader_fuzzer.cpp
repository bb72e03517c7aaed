// SPDX-License-Identifier: GPL-3.0-or-later
// The ROM checks and the dictionary reader on arbitrary file contents,
// including files that end before each position that is read. The table read
// must equal the one worked out from the bytes directly, a file that ends
// early must say so, and the file must never change.

#include <cstdint>

#include "gametext/compression_table.h"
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
  try {
    gametext::ReadCompressionTable(file, table);
    Require(reference.complete);
  } catch (const gametext::FileError& error) {
    Require(!reference.complete);
    Require(error.Number() == gametext::kFileEndsEarlyError);
    Require(error.Source() == gametext::FileErrorSource::kFileLayer);
  }
  Require(table == reference.table);
  Require(file.Bytes() == image);
  return 0;
}
