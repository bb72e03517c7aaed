// SPDX-License-Identifier: GPL-3.0-or-later
#include "gametext/tests/support/smc_image_builder.h"

#include <stdexcept>

#include "gametext/game_charset.h"
#include "gametext/rom_layout.h"
#include "gametext/tests/support/temporary_folder.h"

namespace testsupport {

using gametext::kCompressionTableSize;

// Builds images for the tests from a title, dictionary entries and a few single bytes. The setters
// only store values and return the builder for chaining; Build lays everything out, while
// EntryOffset and ExpectedTable work out from the same entries where they lie and how they should
// read. Space that nothing else claims gets filler that runs from 1 to 251 with the offset, so it
// is never 0 and a misplaced read tends to show.
std::uint8_t FillerByte(std::uint64_t offset) {
  return static_cast<std::uint8_t>(1 + offset % 251);
}

SmcImageBuilder::SmcImageBuilder() : entries_(kCompressionTableSize) {
  Title("EARTH BOUND");
  entries_[0] = {0x50};
  for (std::size_t index = 1; index < kCompressionTableSize; ++index) {
    // Each entry spells its own index, such as e5 for entry 5, so that a mix-up of entries shows.
    EntryText(index, "e" + std::to_string(index));
  }
}

SmcImageBuilder& SmcImageBuilder::Title(std::string_view bytes) {
  title_ = std::string(bytes);
  // Only short titles are changed; a longer one is kept whole, and Build writes all of it.
  if (title_.size() < 21) {
    title_.resize(21, ' ');
  }
  return *this;
}

SmcImageBuilder& SmcImageBuilder::Entry(std::size_t index, std::vector<std::uint8_t> bytes) {
  // Throws std::out_of_range for an index past the table. The bytes are stored raw and without the
  // terminator, which Build adds.
  entries_.at(index) = std::move(bytes);
  return *this;
}

SmcImageBuilder& SmcImageBuilder::EntryText(std::size_t index, std::string_view text) {
  std::vector<std::uint8_t> bytes;
  for (const char character : text) {
    const auto code = gametext::CompressorCode(static_cast<unsigned char>(character));
    if (!code) {
      throw std::invalid_argument("no game code for a character of the entry text");
    }
    bytes.push_back(*code);
  }
  return Entry(index, std::move(bytes));
}

SmcImageBuilder& SmcImageBuilder::TestByte(std::uint8_t value) {
  testByte_ = value;
  return *this;
}

SmcImageBuilder& SmcImageBuilder::ByteBeforeDictionary(std::uint8_t value) {
  byteBefore_ = value;
  return *this;
}

SmcImageBuilder& SmcImageBuilder::TailLength(std::size_t length) {
  tailLength_ = length;
  return *this;
}

SmcImageBuilder& SmcImageBuilder::Form(gametext::RomForm form) {
  form_ = form;
  return *this;
}

// Every entry takes its bytes and one terminator: with the default entries, entry 1 starts 2 bytes
// into the dictionary and entry 2 another 3 on. The table size itself is a valid index and gives
// the end of the dictionary.
std::uint64_t SmcImageBuilder::EntryOffset(std::size_t index) const {
  std::uint64_t offset = gametext::kDictionaryOffset;
  if (form_ == gametext::RomForm::kHeaderless) {
    offset -= gametext::kCopierHeaderSize;
  }
  for (std::size_t before = 0; before < index; ++before) {
    offset += entries_.at(before).size() + 1;
  }
  return offset;
}

std::vector<std::uint8_t> SmcImageBuilder::Build() const {
  std::uint64_t size = EntryOffset(kCompressionTableSize) + tailLength_;
  if (form_ == gametext::RomForm::kHeaderless) {
    // The image is first laid out with its header, so the size that EntryOffset took off is put
    // back.
    size += gametext::kCopierHeaderSize;
  }
  if (form_) {
    // Rounds up to whole banks behind the header: with 0x8000 banks, 0x8200 stays as it is and
    // 0x8201 becomes 0x10200. Without a chosen form the size is left alone.
    const std::uint64_t banks =
        (size - gametext::kCopierHeaderSize + gametext::kRomBankSize - 1) / gametext::kRomBankSize;
    size = banks * gametext::kRomBankSize + gametext::kCopierHeaderSize;
  }
  std::vector<std::uint8_t> image(size);
  for (std::uint64_t offset = 0x200; offset < image.size(); ++offset) {
    image[offset] = FillerByte(offset);
  }
  for (std::uint64_t offset = 0; offset < 0x200; ++offset) {
    image[offset] = 0x00;
  }
  for (std::size_t at = 0; at < title_.size(); ++at) {
    image[gametext::kTitleOffset + at] = static_cast<std::uint8_t>(title_[at]);
  }
  image[gametext::kByteBeforeDictionaryOffset] = byteBefore_;
  std::uint64_t offset = gametext::kDictionaryOffset;
  for (const auto& entry : entries_) {
    for (const std::uint8_t byte : entry) {
      image[offset++] = byte;
    }
    image[offset++] = 0x00;
  }
  if (testByte_) {
    // Written after the dictionary, so a chosen value wins over whatever was put at that offset
    // before.
    image[gametext::kTestByteOffset] = *testByte_;
  }
  if (form_ == gametext::RomForm::kHeaderless) {
    // Cutting the header off last moves every part 0x200 earlier at once, so the steps above need
    // only one set of offsets.
    image.erase(image.begin(), image.begin() + gametext::kCopierHeaderSize);
  }
  return image;
}

std::filesystem::path SmcImageBuilder::WriteTo(const std::filesystem::path& file) const {
  WriteWholeFile(file, Build());
  return file;
}

gametext::CompressionTable SmcImageBuilder::ExpectedTable() const {
  gametext::CompressionTable table;
  for (std::size_t index = 0; index < kCompressionTableSize; ++index) {
    for (const std::uint8_t byte : entries_[index]) {
      const auto decoded = gametext::DecodeGameChar(byte);
      if (decoded.kind == gametext::DecodedKind::kCharacter) {
        table[index] += decoded.character;
      } else {
        // Such a byte adds nothing to the text; the flag is its only trace.
        table.holdsUnreadableByte.set(index);
      }
    }
  }
  return table;
}

}  // namespace testsupport
