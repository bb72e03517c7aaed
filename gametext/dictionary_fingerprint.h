// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "gametext/dictionary_bytes.h"

namespace gametext {

// What names a dictionary in a module's comment and in messages: the first
// 64 bits of the SHA-256 of its bytes (DictionaryBytes::Run, every entry with
// its terminator, in index order). SHA-256 rather than a quick checksum, since
// a module read through a dictionary other than its own reads as other
// entries' text without a word: no two dictionaries are known to share it,
// whichever entries differ and however many, and anyone can check it with a
// common tool (the first 16 digits of `sha256sum` over those bytes).
struct DictionaryFingerprint {
  std::uint64_t value = 0;

  friend bool operator==(const DictionaryFingerprint&, const DictionaryFingerprint&) = default;
};

DictionaryFingerprint FingerprintOf(const DictionaryBytes& dictionary);

// Its printed form: 16 upper-case hexadecimal digits, leading zeros kept
// ("0123456789ABCDEF").
std::string FingerprintText(DictionaryFingerprint fingerprint);

// The printed form read back: exactly 16 hexadecimal digits, of either case;
// nothing for anything else.
std::optional<DictionaryFingerprint> ParseFingerprint(std::string_view text);

}  // namespace gametext
