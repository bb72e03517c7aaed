// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "gametext/compression_table.h"

namespace testsupport {

// The two lookups as first designed, spelled out plainly: a candidate in, its
// code out ("[50]", "[15 01]", or empty), and `MatchLength` set to the
// candidate's length only when it matches. The product never calls them; its
// PhraseIndex is held to them through the literal engine.

// The built-in dictionary's rows, then the character rows.
std::string Compare2(std::string_view InText, std::int16_t& MatchLength);

// One linear scan of `table`: the matching entry with the lowest index among
// 1 to 15, 256 to 271 and 512 to 527 returns at once; otherwise the last
// matching other entry wins; otherwise the character rows. An entry 0 that
// matches sets `MatchLength` but has no code. A candidate longer than 16
// characters never matches, nor does an entry that held a byte outside the
// reading table (its text is not what the game shows).
std::string CompareTable(std::string_view InText, const gametext::CompressionTable& table,
                         std::int16_t& MatchLength);

}  // namespace testsupport
