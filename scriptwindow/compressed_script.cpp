// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptwindow/compressed_script.h"

#include <sstream>

#include "commandline/reporter.h"
#include "compressor/cli/buffered_output.h"
#include "compressor/cli/streamed_compression.h"

namespace scriptwindow {

// Compresses one script in memory through the command line's streaming compressor. Each line is
// fed in pieces and finished into a buffer over a string stream; a line that Finish refuses is
// only counted.
CompressedScript CompressScript(const ScriptText& script, const compressor::Dictionary& dictionary,
                                compressor::EncoderKind encoding, bool readGroups) {
  tarvexcli::StreamedCompression compression(
      dictionary, encoding == compressor::EncoderKind::kShortest, false, readGroups);
  std::ostringstream text;
  // The refused lines' words are those the window lists already.
  std::ostringstream unused;
  const commandline::Reporter reporter("", unused);
  CompressedScript compressed;
  {
    // The inner scope ends the buffer's life before `text` is read, so nothing is still held back
    // in it when the string is taken.
    tarvexcli::BufferedOutput out(text);
    ForEachScriptLine(
        {script}, [&compression](std::string_view piece) { compression.Feed(piece); },
        [&](const tarvexcli::ScriptPlace& place) {
          if (!compression.Finish(&place, out, reporter)) {
            ++compressed.refusedLines;
          }
        });
  }
  compressed.text = std::move(text).str();
  return compressed;
}

}  // namespace scriptwindow
