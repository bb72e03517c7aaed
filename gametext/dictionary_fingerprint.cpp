// SPDX-License-Identifier: GPL-3.0-or-later
#include "gametext/dictionary_fingerprint.h"

#include <cstddef>

#include "gametext/sha256.h"

namespace gametext {
namespace {

constexpr std::size_t kFingerprintDigits = 16;

int DigitValue(char character) {
  if (character >= '0' && character <= '9') {
    return character - '0';
  }
  if (character >= 'A' && character <= 'F') {
    return character - 'A' + 10;
  }
  if (character >= 'a' && character <= 'f') {
    return character - 'a' + 10;
  }
  return -1;
}

}  // namespace

DictionaryFingerprint FingerprintOf(const DictionaryBytes& dictionary) {
  const Sha256Digest digest = Sha256(dictionary.Run());
  std::uint64_t value = 0;
  for (std::size_t at = 0; at < 8; ++at) {
    value = (value << 8) | digest[at];
  }
  return DictionaryFingerprint{value};
}

std::string FingerprintText(DictionaryFingerprint fingerprint) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text(kFingerprintDigits, '0');
  for (std::size_t at = 0; at < kFingerprintDigits; ++at) {
    text[kFingerprintDigits - 1 - at] = kDigits[(fingerprint.value >> (4 * at)) & 0xF];
  }
  return text;
}

std::optional<DictionaryFingerprint> ParseFingerprint(std::string_view text) {
  if (text.size() != kFingerprintDigits) {
    return std::nullopt;
  }
  std::uint64_t value = 0;
  for (const char character : text) {
    const int digit = DigitValue(character);
    if (digit < 0) {
      return std::nullopt;
    }
    value = (value << 4) | static_cast<unsigned>(digit);
  }
  return DictionaryFingerprint{value};
}

}  // namespace gametext
