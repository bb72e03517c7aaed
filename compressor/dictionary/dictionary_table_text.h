// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "compressor/dictionary/dictionary.h"
#include "gametext/compression_table.h"

namespace compressor {

// A dictionary as a table file, the same bytes for the same dictionary:
// `header` (a comment line, given without its line end), then the line of
// every character the compressor has a code for in byte order ("13=/",
// "50= ", ... "AA=z"), then the entries 1501 to 17FF in code order as
// "15XX=text". An entry that can never be matched is a comment instead:
// "# 1564: empty", "# 1602: byte 53 at position 2 has no character", or, for
// an entry a table file did not give, "# 1603: unknown". Lines end with "\n".
std::string DictionaryTableText(std::string_view header, const gametext::CompressionTable& table,
                                const UnknownEntries& unknown,
                                const gametext::FirstUnreadableBytes& unreadable);

}  // namespace compressor
