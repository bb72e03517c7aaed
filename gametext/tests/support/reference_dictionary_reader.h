// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "gametext/compression_table.h"

namespace testsupport {

struct ReferenceRead {
  gametext::CompressionTable table;
  std::size_t entriesRead;  // complete entries
  bool complete;            // all 768 terminators were found
};

// What reading the dictionary of `image` must give, worked out from the bytes
// themselves in the plainest way, for checking the reader against.
ReferenceRead ReadDictionaryReference(std::span<const std::uint8_t> image);

}  // namespace testsupport
