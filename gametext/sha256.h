// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace gametext {

using Sha256Digest = std::array<std::uint8_t, 32>;

// SHA-256 of `bytes` as FIPS 180-4 defines it, written here so that the
// fingerprint of a dictionary needs no library and reads the same on every
// platform: every word is put together with shifts, never taken from memory
// in the host's byte order.
Sha256Digest Sha256(std::span<const std::uint8_t> bytes);

}  // namespace gametext
