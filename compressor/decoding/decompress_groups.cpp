// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/decoding/decompress_groups.h"

#include "compressor/script/script_line_reader.h"

namespace compressor {

std::optional<DecompressionRefusal> ReadPassingGroups(const CodeReader& reader,
                                                      std::string_view codes, std::string& text) {
  // The codes are read in long spans, and the grammar of a group asked only
  // where a code is refused: most lines hold few groups that are no code.
  std::size_t done = 0;  // bytes of `codes` read; all of them ASCII
  while (done < codes.size()) {
    const std::string_view rest = codes.substr(done);
    std::optional<DecompressionRefusal> refusal = reader.ReadInto(rest, text);
    if (!refusal) {
      return std::nullopt;
    }
    // Whatever came before the refused code was read as codes, which are
    // ASCII, so its position is its offset.
    const std::size_t offset = refusal->position - 1;
    const auto front = gametext::ReadCodeGroup(rest.substr(offset));
    const std::size_t group = front ? front->length : 0;
    if (group == 0) {
      refusal->position += done;
      return refusal;
    }
    text.append(rest.substr(offset, group));
    done += offset + group;
  }
  return std::nullopt;
}

}  // namespace compressor
