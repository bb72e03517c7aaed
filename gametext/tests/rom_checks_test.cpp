// SPDX-License-Identifier: GPL-3.0-or-later
#include "gametext/rom_checks.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "gametext/file_error.h"
#include "gametext/rom_layout.h"
#include "gametext/tests/support/memory_byte_file.h"
#include "gametext/tests/support/smc_image_builder.h"

namespace gametext {
namespace {

using testsupport::MemoryByteFile;
using testsupport::SmcImageBuilder;

// Checks how the test byte and the title are read, and how the two decide whether an image is the
// game's. Each test lays out an image with SmcImageBuilder and wraps it in a MemoryByteFile, so it
// can check the values returned, the position the file is left at and, through the recorded
// offsets, which bytes were touched at all. The last test cuts the image short to see the reads
// fail.
bool ReadAnyTitleByte(const MemoryByteFile& file) {
  return std::any_of(file.OffsetsRead().begin(), file.OffsetsRead().end(),
                     [](std::uint64_t offset) {
                       return offset >= kTitleOffset && offset < kTitleOffset + kLongTitleLength;
                     });
}

TEST(RomChecks, ReadsTheTestByteAndTheTitleAtTheirOffsets) {
  MemoryByteFile file(SmcImageBuilder().Title("EARTH BOUND  Boo!").TestByte(0x2A).Build());
  EXPECT_EQ(ReadTestByte(file), 0x2A);
  EXPECT_EQ(file.Position(), kTestByteOffset + 1);
  EXPECT_EQ(ReadRomTitle(file, 11), "EARTH BOUND");
  EXPECT_EQ(file.Position(), kTitleOffset + 11);
  // The title given has 17 characters, and the builder fills it up with blanks, so 20 characters
  // end in three of them. The blanks come back untrimmed.
  EXPECT_EQ(ReadRomTitle(file, 20), "EARTH BOUND  Boo!   ");
}

TEST(RomChecks, CheckRomImageWantsTestByteZeroAndTheExactTitle) {
  const struct {
    const char* title;
    std::uint8_t testByte;
    // In order: the test byte, the title as far as it was read, and whether that title ends with
    // Boo!.
    RomImageCheck expected;
  } cases[] = {
      {"EARTH BOUND", 0x00, {0x00, "EARTH BOUND", false}},
      // Only 11 characters count.
      {"EARTH BOUNDS AND MORE", 0x00, {0x00, "EARTH BOUND", false}},
      {"EARTH BOUND    Boo!", 0x00, {0x00, "EARTH BOUND", true}},
      {"Earth Bound", 0x00, {0x00, "Earth Bound", false}},
      {"EARTH BOUNX", 0x00, {0x00, "EARTH BOUNX", false}},
      {" EARTH BOUND", 0x00, {0x00, " EARTH BOUN", false}},
      // A failing test byte stops the checks before the title.
      {"EARTH BOUND    Boo!", 0x01, {0x01, "", false}},
      {"EARTH BOUND", 0x2A, {0x2A, "", false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.title) + " " + std::to_string(c.testByte));
    MemoryByteFile file(SmcImageBuilder().Title(c.title).TestByte(c.testByte).Build());
    const RomImageCheck check = CheckRomImage(file);
    EXPECT_EQ(check, c.expected);
    EXPECT_EQ(check.IsGameRom(), c.expected.testByte == 0 && c.expected.title == "EARTH BOUND");
    // Results alone would not show a needless read, so the offsets are checked too: with test byte
    // 0x01 no title byte may have been read.
    EXPECT_EQ(ReadAnyTitleByte(file), c.expected.TestBytePasses());
  }
}

TEST(RomChecks, TitleEndsWithBooIgnoresOnlyTrailingBlanks) {
  const struct {
    const char* title;
    bool expected;
  } cases[] = {
      {"EARTH BOUND     Boo!", true},
      {"EARTH BOUND Boo!    ", true},
      {"Boo!", true},
      {"EARTH BOUND     boo!", false},
      {"EARTH BOUND    Boo!x", false},
      {"EARTH BOUND   Boo! .", false},
      {"EARTH BOUND", false},
      {"", false},
      {"oo!", false},
  };
  for (const auto& c : cases) {
    MemoryByteFile file(SmcImageBuilder().Title(c.title).Build());
    // The quotation marks make trailing blanks visible when a case fails.
    EXPECT_EQ(TitleEndsWithBoo(file), c.expected) << '"' << c.title << '"';
  }
}

TEST(RomChecks, TitleBytesAreTakenAsTheyAre) {
  // The length is given because a plain literal would end at the zero byte: 5 letters, 2 raw
  // bytes, 3 for the tag and 1 more make 11.
  MemoryByteFile file(SmcImageBuilder().Title(std::string("EARTH\0\xFF<b>x", 11)).Build());
  EXPECT_EQ(ReadRomTitle(file, 11), std::string("EARTH\0\xFF<b>x", 11));
}

TEST(RomChecks, AFileTooShortForTheTitleOrTestByteFails) {
  auto image = SmcImageBuilder().Build();
  // Leaves 5 of the 11 title bytes, so the title read starts inside the file and runs out, while
  // the test byte lies wholly past the end.
  image.resize(kTitleOffset + 5);
  MemoryByteFile file(image);
  EXPECT_THROW(ReadRomTitle(file, 11), FileError);
  EXPECT_THROW(ReadTestByte(file), FileError);
  EXPECT_THROW(CheckRomImage(file), FileError);
}

}  // namespace
}  // namespace gametext
