// SPDX-License-Identifier: GPL-3.0-or-later
#include "gametext/sha256.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace gametext {
namespace {

// Checks Sha256 against known digests. Each message goes through DigestOf, which hashes its bytes
// and passes the result to DigestText, so that the comparison is between lowercase hexadecimal
// strings and a mismatch prints readably. The parameterized test runs once for each pair listed at
// the end.
std::string DigestText(const Sha256Digest& digest) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (const std::uint8_t byte : digest) {
    // The high half goes first, as digests are written: 0xBA gives 11, "b", then 10, "a".
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0xF];
  }
  return text;
}

std::string DigestOf(const std::string& message) {
  // The length comes from the string itself, so the empty message becomes an empty vector.
  const std::vector<std::uint8_t> bytes(message.begin(), message.end());
  return DigestText(Sha256(bytes));
}

struct KnownDigest {
  std::string message;
  std::string digest;
};

class Sha256Known : public testing::TestWithParam<KnownDigest> {};

// The standard's own examples, and lengths on each side of where the padding
// needs a second block (55/56) and of a whole block (63/64/65).
TEST_P(Sha256Known, GivesThePublishedDigest) {
  EXPECT_EQ(DigestOf(GetParam().message), GetParam().digest);
}

// 55 bytes, the 0x80 marker and the 8-byte length make exactly 64; with 56 they make 65 and spill
// over. A million bytes are 15625 whole blocks, so the padding fills one more alone.
INSTANTIATE_TEST_SUITE_P(
    Messages, Sha256Known,
    testing::Values(
        KnownDigest{"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        KnownDigest{"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        KnownDigest{"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
                    "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        KnownDigest{std::string(55, 'a'),
                    "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
        KnownDigest{std::string(56, 'a'),
                    "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
        KnownDigest{std::string(63, 'a'),
                    "7d3e74a05d7db15bce4ad9ec0658ea98e3f06eeecf16b4c6fff2da457ddc2f34"},
        KnownDigest{std::string(64, 'a'),
                    "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
        KnownDigest{std::string(65, 'a'),
                    "635361c48bb9eab14198e76ea8ab7f1a41685d6ad62aa9146d301d4f17eb0ae0"},
        KnownDigest{std::string(1000000, 'a'),
                    "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"}));

}  // namespace
}  // namespace gametext
