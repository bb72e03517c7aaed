// SPDX-License-Identifier: GPL-3.0-or-later
#include "gametext/sha256.h"

#include <cstddef>
#include <vector>

namespace gametext {
namespace {

// Computes a digest in one call over bytes held in memory. Sha256 passes the whole 64-byte blocks
// to CompressBlock straight from the input, then a padded copy of the remainder. Every call folds
// its block into the same eight-word state, so blocks must go in input order.
constexpr std::array<std::uint32_t, 64> kRoundConstants = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// `count` must lie between 1 and 31: 0 would shift left by the full 32 bits, which is undefined.
constexpr std::uint32_t RotateRight(std::uint32_t value, int count) {
  return (value >> count) | (value << (32 - count));
}

void CompressBlock(std::array<std::uint32_t, 8>& state, const std::uint8_t* block) {
  std::array<std::uint32_t, 64> schedule{};
  for (std::size_t i = 0; i < 16; ++i) {
    // The first byte lands highest: 61 62 63 80 becomes 0x61626380.
    schedule[i] = (std::uint32_t{block[4 * i]} << 24) | (std::uint32_t{block[4 * i + 1]} << 16) |
                  (std::uint32_t{block[4 * i + 2]} << 8) | std::uint32_t{block[4 * i + 3]};
  }
  // Each word reaches back as far as 16 places, so the block's own words must be in first. Sums
  // wrap modulo 2^32, as the algorithm requires.
  for (std::size_t i = 16; i < 64; ++i) {
    const std::uint32_t s0 = RotateRight(schedule[i - 15], 7) ^ RotateRight(schedule[i - 15], 18) ^
                             (schedule[i - 15] >> 3);
    const std::uint32_t s1 = RotateRight(schedule[i - 2], 17) ^ RotateRight(schedule[i - 2], 19) ^
                             (schedule[i - 2] >> 10);
    schedule[i] = schedule[i - 16] + s0 + schedule[i - 7] + s1;
  }
  std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
  std::uint32_t e = state[4], f = state[5], g = state[6], h = state[7];
  for (std::size_t i = 0; i < 64; ++i) {
    const std::uint32_t sum1 = RotateRight(e, 6) ^ RotateRight(e, 11) ^ RotateRight(e, 25);
    const std::uint32_t choice = (e & f) ^ (~e & g);
    const std::uint32_t first = h + sum1 + choice + kRoundConstants[i] + schedule[i];
    const std::uint32_t sum0 = RotateRight(a, 2) ^ RotateRight(a, 13) ^ RotateRight(a, 22);
    const std::uint32_t majority = (a & b) ^ (a & c) ^ (b & c);
    const std::uint32_t second = sum0 + majority;
    // Moved from h down to a so that each takes its neighbour's old value; e needs d before c
    // overwrites it.
    h = g;
    g = f;
    f = e;
    e = d + first;
    d = c;
    c = b;
    b = a;
    a = first + second;
  }
  // Added to the incoming state, not stored over it, which chains this block to those before.
  state[0] += a;
  state[1] += b;
  state[2] += c;
  state[3] += d;
  state[4] += e;
  state[5] += f;
  state[6] += g;
  state[7] += h;
}

}  // namespace

Sha256Digest Sha256(std::span<const std::uint8_t> bytes) {
  std::array<std::uint32_t, 8> state = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                        0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
  const std::size_t wholeBlocks = bytes.size() / 64;
  for (std::size_t block = 0; block < wholeBlocks; ++block) {
    CompressBlock(state, bytes.data() + 64 * block);
  }

  // The rest, a 1 bit, zeros, and the length in bits as a big-endian 64-bit
  // number, fill one or two last blocks.
  std::vector<std::uint8_t> tail(bytes.begin() + static_cast<std::ptrdiff_t>(64 * wholeBlocks),
                                 bytes.end());
  tail.push_back(0x80);
  // Stops at 56 to leave 8 bytes for the length. A remainder of 55 needs no zeros and fills one
  // block; 56 becomes 57 with the 0x80, pads to 120 and takes two. Empty input still gets one
  // block.
  while (tail.size() % 64 != 56) {
    tail.push_back(0);
  }
  const std::uint64_t bitLength = static_cast<std::uint64_t>(bytes.size()) * 8;
  // Highest byte first: 3 input bytes are 24 bits, written as seven zeros and 0x18.
  for (int shift = 56; shift >= 0; shift -= 8) {
    tail.push_back(static_cast<std::uint8_t>(bitLength >> shift));
  }
  for (std::size_t at = 0; at < tail.size(); at += 64) {
    CompressBlock(state, tail.data() + at);
  }

  Sha256Digest digest{};
  for (std::size_t i = 0; i < 8; ++i) {
    for (std::size_t j = 0; j < 4; ++j) {
      digest[4 * i + j] = static_cast<std::uint8_t>(state[i] >> (24 - 8 * j));
    }
  }
  return digest;
}

}  // namespace gametext
