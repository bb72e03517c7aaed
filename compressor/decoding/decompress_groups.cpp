// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/decoding/decompress_groups.h"

#include "compressor/script/script_line_reader.h"

namespace compressor {

std::optional<DecompressionRefusal> ReadPassingGroups(const CodeReader& reader,
                                                      std::string_view codes, std::string& text) {
  std::optional<DecompressionRefusal> refusal;
  std::size_t done = 0;  // characters of `codes` read: groups, all of them ASCII
  std::string front;     // of a group that arrived in pieces
  ScriptLineReader groups(
      true, {[&](std::string_view) {
               // Only codes may stand between the groups.
               if (!refusal) {
                 refusal = DecompressionRefusal{DecompressionFault::kMalformedCode, done + 1, ""};
               }
             },
             [&](std::string_view written) {
               if (!refusal) {
                 front.append(written);
               }
             },
             [&](std::string_view written, const CodeGroup&) {
               if (refusal) {
                 return;
               }
               if (!front.empty()) {
                 front.append(written);
                 written = front;
               }
               const std::size_t before = text.size();
               if (reader.ReadInto(written, text)) {
                 text.resize(before);
                 text.append(written);
               }
               done += written.size();
               front.clear();
             }});
  groups.Feed(codes);
  const std::optional<CodeGroupFault> fault = groups.Finish();
  if (!refusal && fault) {
    refusal = DecompressionRefusal{DecompressionFault::kMalformedCode, fault->position, ""};
  }
  return refusal;
}

}  // namespace compressor
