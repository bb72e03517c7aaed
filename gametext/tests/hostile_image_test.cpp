// SPDX-License-Identifier: GPL-3.0-or-later
// Every prefix of a small image, and every byte of its dictionary changed,
// must read as the bytes say: a correct table or a clean error, never a
// crash, a hang or a read past the end.

#include <gtest/gtest.h>

#include <algorithm>
#include <span>

#include "gametext/compression_table.h"
#include "gametext/file_error.h"
#include "gametext/rom_checks.h"
#include "gametext/rom_layout.h"
#include "gametext/tests/support/reference_dictionary_reader.h"
#include "gametext/tests/support/smc_image_builder.h"

namespace gametext {
namespace {

// A read-only view of the first bytes of an image: the sweep looks at half a
// million prefixes without copying any of them.
class PrefixFile final : public ByteFile {
 public:
  explicit PrefixFile(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  void Seek(std::uint64_t offset) override { position_ = offset; }
  std::uint64_t Position() const override { return position_; }
  std::uint64_t Size() override { return bytes_.size(); }
  std::size_t ReadSome(std::span<std::uint8_t> buffer) override {
    if (position_ >= bytes_.size()) {
      return 0;
    }
    const auto count =
        static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), bytes_.size() - position_));
    std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(position_), count, buffer.begin());
    position_ += count;
    return count;
  }
  void Write(std::span<const std::uint8_t>) override { ADD_FAILURE() << "a reader wrote"; }
  void Flush() override {}
  void Close() override {}

 private:
  std::span<const std::uint8_t> bytes_;
  std::uint64_t position_ = 0;
};

// Entries of zero to two characters keep the dictionary short, so that the
// sweeps stay quick, while still giving every kind of entry.
std::vector<std::uint8_t> SmallImage() {
  testsupport::SmcImageBuilder builder;
  for (std::size_t index = 1; index < kCompressionTableSize; ++index) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t letter = 0; letter < index % 3; ++letter) {
      bytes.push_back(static_cast<std::uint8_t>(0x91 + (index + letter) % 26));
    }
    builder.Entry(index, bytes);
  }
  return builder.TailLength(8).Build();
}

// Reads the dictionary and says whether it matched what the bytes hold.
::testing::AssertionResult ReadsAsTheBytesSay(std::span<const std::uint8_t> image) {
  PrefixFile file(image);
  const testsupport::ReferenceRead expected = testsupport::ReadDictionaryReference(image);
  CompressionTable table;
  try {
    ReadCompressionTable(file, table);
    if (!expected.complete) {
      return ::testing::AssertionFailure() << "an incomplete dictionary read without an error";
    }
  } catch (const FileError& error) {
    if (expected.complete || error.Number() != kFileEndsEarlyError) {
      return ::testing::AssertionFailure() << "unexpected error " << error.Description();
    }
  }
  if (table != expected.table) {
    return ::testing::AssertionFailure() << "the table differs from the bytes";
  }
  return ::testing::AssertionSuccess();
}

TEST(HostileImage, EveryTruncationGivesACleanErrorOrTheRightTable) {
  const std::vector<std::uint8_t> image = SmallImage();
  for (std::size_t size = 0; size <= image.size(); ++size) {
    const std::span<const std::uint8_t> prefix(image.data(), size);
    PrefixFile file(prefix);
    for (const auto check :
         {+[](ByteFile& f) { CheckRomImage(f); }, +[](ByteFile& f) { TitleEndsWithBoo(f); }}) {
      try {
        check(file);
      } catch (const FileError& error) {
        ASSERT_EQ(error.Number(), kFileEndsEarlyError) << size;
      }
    }
    ASSERT_TRUE(ReadsAsTheBytesSay(prefix)) << "size " << size;
  }
}

TEST(HostileImage, EverySingleByteChangeOfTheDictionaryAreaReadsAsTheBytesSay) {
  const std::vector<std::uint8_t> original = SmallImage();
  std::vector<std::uint8_t> image = original;
  for (std::size_t at = kByteBeforeDictionaryOffset; at < image.size(); ++at) {
    for (const int value : {0x00, 0x01, 0x13, 0x50, 0x5D, 0x71, 0xAA, 0xFF}) {
      image[at] = static_cast<std::uint8_t>(value);
      ASSERT_TRUE(ReadsAsTheBytesSay(image)) << "offset " << at << " value " << value;
    }
    image[at] = original[at];
  }
}

}  // namespace
}  // namespace gametext
