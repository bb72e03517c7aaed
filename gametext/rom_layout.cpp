// SPDX-License-Identifier: GPL-3.0-or-later
#include "gametext/rom_layout.h"

namespace gametext {

// Tells by a file's size whether a copier header comes before the ROM image, and moves the offsets
// to match.
RomForm FormOfSize(std::uint64_t size) {
  return FormToldBySize(size).value_or(RomForm::kSmc);
}

std::optional<RomForm> FormToldBySize(std::uint64_t size) {
  if (size != 0 && size % kRomBankSize == 0) {
    return RomForm::kHeaderless;
  }
  // The strict comparison keeps the subtraction from wrapping and a lone header from passing:
  // 0x8200 is SMC, 0x200 is not.
  if (size > kCopierHeaderSize && (size - kCopierHeaderSize) % kRomBankSize == 0) {
    return RomForm::kSmc;
  }
  return std::nullopt;
}

RomLayout LayoutOf(RomForm form) {
  const std::uint64_t header = form == RomForm::kSmc ? kCopierHeaderSize : 0;
  // The title is at 0x101C0 in SMC form, at 0xFFC0 without the header.
  return {kTitleOffset - kCopierHeaderSize + header,
          kByteBeforeDictionaryOffset - kCopierHeaderSize + header,
          kDictionaryOffset - kCopierHeaderSize + header,
          kTestByteOffset - kCopierHeaderSize + header};
}

RomLayout LayoutOf(ByteFile& image) {
  return LayoutOf(FormOfSize(image.Size()));
}

}  // namespace gametext
