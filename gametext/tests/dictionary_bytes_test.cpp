// SPDX-License-Identifier: GPL-3.0-or-later
#include "gametext/dictionary_bytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gametext/compression_table.h"
#include "gametext/file_error.h"
#include "gametext/rom_layout.h"
#include "gametext/tests/support/memory_byte_file.h"
#include "gametext/tests/support/smc_image_builder.h"

namespace gametext {
namespace {

using testsupport::MemoryByteFile;
using testsupport::SmcImageBuilder;

// Checks the dictionary held as one run of raw bytes, 768 entries each closed by 0x00, and the
// ways to get and change it. The run is read from images in both forms and compared with the
// builder's bytes and with the table read straight from the image. Other tests build runs by hand
// to see which ones are accepted and which overwrites are refused. Spans have no equality
// operator, so they are copied into vectors before they are compared.
std::vector<GameByte> Bytes(std::span<const GameByte> bytes) {
  return {bytes.begin(), bytes.end()};
}

// Every entry 0x00 alone but `index`, which holds `bytes`.
std::vector<GameByte> RunWith(std::size_t index, const std::vector<GameByte>& bytes) {
  // The result has one byte for each of the 768 terminators plus those given: a single 0x50 makes
  // a run of 769 bytes.
  std::vector<GameByte> run;
  for (std::size_t at = 0; at < kCompressionTableSize; ++at) {
    // The bytes go in before the terminator of their entry. They must hold no 0x00 themselves, or
    // the run would have more than 768 entries.
    if (at == index) {
      run.insert(run.end(), bytes.begin(), bytes.end());
    }
    run.push_back(0x00);
  }
  return run;
}

// The parameter is the image's form, so each test runs once on either layout and must find the
// dictionary in both.
class ReadDictionaryBytesIn : public testing::TestWithParam<RomForm> {};

// A byte without a character (0x01) is left out of the entry's text but must
// stay in its bytes, and the byte in front of the dictionary is not one of
// them.
TEST_P(ReadDictionaryBytesIn, GivesEveryEntrysBytesWithItsTerminator) {
  const SmcImageBuilder builder = SmcImageBuilder()
                                      .Form(GetParam())
                                      .Entry(1, {0x71, 0x01, 0x72})
                                      .Entry(2, {})
                                      .EntryText(767, "spi");
  const std::vector<std::uint8_t> bytes = builder.Build();
  MemoryByteFile image(bytes);
  const DictionaryBytes dictionary = ReadDictionaryBytes(image);

  // The expected bytes are cut from the built image by the builder's offsets, without the reader
  // under test. The end is the offset of entry 768, so the last terminator is included.
  const std::vector<GameByte> expected(
      bytes.begin() + static_cast<std::ptrdiff_t>(builder.EntryOffset(0)),
      bytes.begin() + static_cast<std::ptrdiff_t>(builder.EntryOffset(kCompressionTableSize)));
  EXPECT_EQ(Bytes(dictionary.Run()), expected);
  EXPECT_EQ(Bytes(dictionary.Entry(0)), (std::vector<GameByte>{0x50}));
  EXPECT_EQ(Bytes(dictionary.Entry(1)), (std::vector<GameByte>{0x71, 0x01, 0x72}));
  EXPECT_TRUE(dictionary.Entry(2).empty());
  // Starts count from the front of the run, not of the image. Entry 0 takes 2 bytes with its
  // terminator, entry 1 takes 4 and the empty entry 2 takes 1, which puts entry 3 at 7.
  EXPECT_EQ(dictionary.EntryStart(3), 7u);
  EXPECT_EQ(dictionary.Entry(767).size(), 3u);
  EXPECT_EQ(dictionary.Run().back(), 0x00);
}

// The compressor reads the texts from the bytes it fingerprints; they must be
// what the image's own read gives, unreadable bytes and sizes included.
TEST_P(ReadDictionaryBytesIn, ReadAsTheTableTheImagesReadGives) {
  const SmcImageBuilder builder = SmcImageBuilder()
                                      .Form(GetParam())
                                      .Entry(1, {0x01, 0x71, 0x02, 0x72})
                                      .Entry(2, {})
                                      .Entry(300, {0x71, 0x72, 0x8B});
  MemoryByteFile image(builder.Build());
  CompressionTable fromImage;
  EntrySizes sizesFromImage;
  FirstUnreadableBytes unreadableFromImage;
  ReadCompressionTable(image, fromImage, sizesFromImage, unreadableFromImage);

  CompressionTable fromBytes;
  // Leftover text shows whether this way of reading also replaces what the table held.
  fromBytes.fill("stale");
  EntrySizes sizesFromBytes;
  FirstUnreadableBytes unreadableFromBytes;
  // The same image is read again after the table's reader has moved its position, so this read has
  // to find the dictionary by itself.
  ReadCompressionTable(ReadDictionaryBytes(image), fromBytes, sizesFromBytes, unreadableFromBytes);

  EXPECT_EQ(fromBytes, fromImage);
  EXPECT_EQ(sizesFromBytes, sizesFromImage);
  EXPECT_EQ(unreadableFromBytes, unreadableFromImage);
  EXPECT_TRUE(fromBytes.holdsUnreadableByte[1]);
  // The entry opens with 0x01, and it is this byte that is reported, not a later one.
  EXPECT_EQ(unreadableFromBytes[1], (UnreadableByte{0x01, 1}));
  EXPECT_EQ(sizesFromBytes[2], 0u);
}

INSTANTIATE_TEST_SUITE_P(Forms, ReadDictionaryBytesIn,
                         testing::Values(RomForm::kSmc, RomForm::kHeaderless));

// Where the file ends decides the words, which are those of the table's
// reader, so every front end says the same of the same image.
TEST(ReadDictionaryBytes, RefusesAnImageThatEndsInsideTheDictionaryAsTheTableReaderDoes) {
  const SmcImageBuilder builder;
  // The cuts fall before any byte of the dictionary, one byte into entry 5, and just before the
  // last terminator.
  for (const std::uint64_t end : {kByteBeforeDictionaryOffset, builder.EntryOffset(5) + 1,
                                  builder.EntryOffset(kCompressionTableSize) - 1}) {
    std::vector<std::uint8_t> bytes = builder.Build();
    bytes.resize(end);
    std::string expected;
    try {
      MemoryByteFile image(bytes);
      CompressionTable table;
      ReadCompressionTable(image, table);
    } catch (const FileError& error) {
      expected = error.Description();
    }
    // An empty text means that the table's reader did not refuse the image, and then there would
    // be nothing to compare with.
    ASSERT_FALSE(expected.empty());
    MemoryByteFile image(bytes);
    try {
      ReadDictionaryBytes(image);
      ADD_FAILURE() << "read an image cut at " << end;
    } catch (const FileError& error) {
      EXPECT_EQ(error.Number(), kFileEndsEarlyError);
      EXPECT_EQ(error.Description(), expected);
    }
  }
}

TEST(DictionaryBytesOfRun, TakesOnlyARunOf768EntriesEndingInATerminator) {
  EXPECT_TRUE(DictionaryBytes::OfRun(RunWith(0, {0x50})).has_value());
  // The last entry is empty, so this run still ends in 0x00 after its last byte is taken off. It
  // is refused for having 767 terminators, not for how it ends.
  std::vector<GameByte> tooFew = RunWith(0, {0x50});
  tooFew.pop_back();
  std::vector<GameByte> tooMany = RunWith(0, {0x50});
  tooMany.push_back(0x00);
  // Here the count of terminators is right, but a byte follows the last one and belongs to no
  // entry.
  std::vector<GameByte> trailing = RunWith(0, {0x50});
  trailing.push_back(0x51);
  EXPECT_FALSE(DictionaryBytes::OfRun(tooFew).has_value());
  EXPECT_FALSE(DictionaryBytes::OfRun(tooMany).has_value());
  EXPECT_FALSE(DictionaryBytes::OfRun(trailing).has_value());
  EXPECT_FALSE(DictionaryBytes::OfRun({}).has_value());
}

// One write to the start of an entry that holds 0x91, 0x92, 0x93: the bytes to write, whether they
// are accepted, and what the entry holds afterwards.
struct Overwrite {
  std::vector<GameByte> bytes;
  bool written;
  std::vector<GameByte> entryAfter;
};

class OverwriteEntryStartOf : public testing::TestWithParam<Overwrite> {};

// An entry keeps its length, so every other entry stays where it is.
TEST_P(OverwriteEntryStartOf, WritesOnlyWhatKeepsEveryEntryInPlace) {
  const std::vector<GameByte> run = RunWith(400, {0x91, 0x92, 0x93});
  // The run has 768 entries, so the optional holds a value and may be dereferenced.
  DictionaryBytes dictionary = *DictionaryBytes::OfRun(run);
  EXPECT_EQ(dictionary.OverwriteEntryStart(400, GetParam().bytes), GetParam().written);
  EXPECT_EQ(Bytes(dictionary.Entry(400)), GetParam().entryAfter);
  EXPECT_EQ(dictionary.Run().size(), run.size());
  // A refused write must leave the whole run as it was; a part written before the refusal would
  // show here, in whichever entry it fell.
  if (!GetParam().written) {
    EXPECT_EQ(Bytes(dictionary.Run()), run);
  }
}

// A shorter write keeps the entry's tail, and an empty one succeeds without changing anything.
// Four bytes would run over the terminator of a three-byte entry. The pair with 0x00 would fit,
// but it would end the entry early and add one to the run.
INSTANTIATE_TEST_SUITE_P(Writes, OverwriteEntryStartOf,
                         testing::Values(Overwrite{{0x71, 0x72, 0x73}, true, {0x71, 0x72, 0x73}},
                                         Overwrite{{0x71}, true, {0x71, 0x92, 0x93}},
                                         Overwrite{{}, true, {0x91, 0x92, 0x93}},
                                         Overwrite{
                                             {0x71, 0x72, 0x73, 0x74}, false, {0x91, 0x92, 0x93}},
                                         Overwrite{{0x71, 0x00}, false, {0x91, 0x92, 0x93}}));

}  // namespace
}  // namespace gametext
