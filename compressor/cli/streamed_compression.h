// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "commandline/reporter.h"
#include "compressor/cli/buffered_output.h"
#include "compressor/cli/spool.h"
#include "compressor/dictionary/dictionary.h"
#include "compressor/encoding/checked_encoder.h"
#include "compressor/encoding/encoder.h"
#include "compressor/encoding/greedy_encoder.h"
#include "compressor/encoding/make_encoder.h"
#include "compressor/script/script_line_encoder.h"
#include "scriptjobs/script_place.h"

namespace tarvexcli {

// Compresses one text after another, each arriving in pieces, and prints one
// line for each: the codes, or with `json` an object with the figures. A text
// with a character that has no code prints an empty line (or an object with
// the error) and its message. What is printed is what compressing the whole
// text at once prints; the memory it takes does not grow with the text.
class StreamedCompression {
 public:
  // Every line's codes are read back through `dictionary`, which must outlive
  // this, and held against its text before they are printed.
  // With `readGroups`, control-code groups pass through (compress --codes).
  StreamedCompression(const compressor::Dictionary& dictionary, bool shortest, bool json,
                      bool readGroups,
                      const compressor::EncoderFactory& makeEncoder = compressor::MakeEncoder);

  void Feed(std::string_view piece);

  // Ends the text and prints its line; a message names `where` the text came
  // from (nullptr: the command line). False when the text was refused.
  bool Finish(const scriptjobs::ScriptPlace* where, BufferedOutput& out,
              const commandline::Reporter& reporter);

 private:
  void AppendJsonText(std::string_view piece, bool textEnds);
  // The line of a text that gets no codes: empty, or with `json` its text and
  // the error; and the message.
  void PrintRefusal(const compressor::LineOutcome& refused, const scriptjobs::ScriptPlace* where,
                    BufferedOutput& out, const commandline::Reporter& reporter);
  void PrintCodes(const compressor::LineSize& size, BufferedOutput& out);
  void CountGreedy(std::string_view text);
  void EndGreedyRun();

  const bool shortest_;
  const bool json_;
  std::unique_ptr<compressor::Encoder> encoder_;
  Spool codes_;
  // With `shortest` and `json`, the usual encoding is only counted, run by
  // run between groups.
  std::optional<compressor::GreedyEncoder> greedyCount_;
  compressor::Settled greedyScratch_;
  std::size_t greedyBytes_ = 0;
  compressor::ScriptLineEncoder lines_;
  Spool jsonText_;
  std::string jsonRest_;  // an incomplete UTF-8 character at the end of a piece
};

}  // namespace tarvexcli
