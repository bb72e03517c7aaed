// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptjobs/compressed_script.h"

#include <memory>

#include "compressor/script/script_line_encoder.h"

namespace scriptjobs {

// Compresses a script line by line, holding a line's codes back until the line is known to be
// accepted. ForEachScriptLine hands over the pieces of a line, ScriptLineEncoder appends their
// codes to `line` through its callback, and Finish decides at the line's end whether they join the
// text. A FileError thrown on the way discards everything compressed so far.
std::variant<CompressedScript, TemporaryFileFailed> CompressScript(
    const ScriptText& script, const compressor::Dictionary& dictionary,
    compressor::EncoderKind encoding, bool readGroups,
    const compressor::EncoderFactory& makeEncoder) {
  CompressedScript compressed;
  try {
    const std::unique_ptr<compressor::Encoder> encoder = makeEncoder(encoding, dictionary.Index());
    // The line's codes wait until it is accepted: a refused line is written
    // empty, as the command line writes it.
    std::string line;
    compressor::ScriptLineEncoder lines(
        dictionary, *encoder, readGroups,
        {[&line](std::string_view codes) { line.append(codes); }, {}, {}, {}, {}});
    ForEachScriptLine(
        {script},
        [&](std::string_view piece) {
          lines.Feed(piece);
          if (lines.Refused()) {
            line.clear();
          }
        },
        [&](const scriptjobs::ScriptPlace&) {
          if (!std::holds_alternative<compressor::LineSize>(lines.Finish())) {
            line.clear();
            // Counted at the line's end, so a refused line fed in several pieces counts once.
            ++compressed.refusedLines;
          }
          compressed.text += line;
          // Written for refused lines too, which keeps line n of the output matched to line n of
          // the script.
          compressed.text += '\n';
          line.clear();
        });
  } catch (const gametext::FileError& error) {
    return TemporaryFileFailed{error};
  }
  return compressed;
}

}  // namespace scriptjobs
