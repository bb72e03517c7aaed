// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/script/entry_use_counter.h"

namespace compressor {

void EntryUseCounter::Codes(std::string_view codes) {
  for (const char character : codes) {
    if (character == '[') {
      byteCount_ = 0;
      digits_ = 0;
      value_ = 0;
    } else if (character == ']') {
      if (byteCount_ == 2) {
        const std::size_t index = gametext::IndexOfCode({first_, second_});
        if (index < gametext::kCompressionTableSize) {
          Use(index);
        }
      }
    } else if (character != ' ') {
      const int digit = gametext::kHexDigitValue[static_cast<unsigned char>(character)];
      value_ = static_cast<std::uint8_t>(value_ * 16 + digit);
      if (++digits_ == 2) {
        if (byteCount_ == 0) {
          first_ = value_;
        } else if (byteCount_ == 1) {
          second_ = value_;
        }
        ++byteCount_;
        digits_ = 0;
        value_ = 0;
      }
    }
  }
}

void EntryUseCounter::Use(std::size_t entry) {
  if (lineUses_[entry]++ == 0) {
    touched_.push_back(entry);
  }
}

void EntryUseCounter::AcceptLine() {
  for (const std::size_t index : touched_) {
    uses_[index] += lineUses_[index];
    lineUses_[index] = 0;
  }
  touched_.clear();
}

void EntryUseCounter::DropLine() {
  for (const std::size_t index : touched_) {
    lineUses_[index] = 0;
  }
  touched_.clear();
}

}  // namespace compressor
