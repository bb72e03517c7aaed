#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "commandline/reporter.h"
#include "compressor/active_dictionary.h"
#include "compressor/cli/buffered_output.h"
#include "compressor/cli/input_line.h"
#include "compressor/cli/spool.h"
#include "compressor/compress_shortest.h"
#include "compressor/phrase_index.h"
#include "compressor/round_trip_check.h"

namespace tarvexcli {

// Compresses one text after another, each arriving in pieces, and prints one
// line for each: the codes, or with `json` an object with the figures. A text
// with a character that has no code prints an empty line (or an object with
// the error) and its message. What is printed is what compressing the whole
// text at once prints; the memory it takes does not grow with the text.
class StreamedCompression {
 public:
  // Every line's codes are read back through `dictionary` and held against
  // its text before they are printed.
  StreamedCompression(const compressor::ActiveDictionary& dictionary, bool shortest, bool json);

  void Feed(std::string_view piece);

  // Ends the text and prints its line; a message names `where` the text came
  // from. False when the text was refused.
  bool Finish(InputLine where, BufferedOutput& out, const commandline::Reporter& reporter);

 private:
  void Encode(std::string_view piece, bool textEnds);
  void AppendJsonText(std::string_view piece, bool textEnds);
  void Restart();
  // The line of a text that gets no codes: empty, or with `json` its text and
  // the error; and the message.
  void PrintRefusal(const std::string& message, InputLine where, BufferedOutput& out,
                    const commandline::Reporter& reporter);
  // Hands the codes written since the last call to the round-trip check, then
  // lets the spool move them out of memory.
  void CheckAndSpillCodes();

  const compressor::PhraseIndex& dictionary_;
  compressor::RoundTripCheck roundTrip_;
  std::size_t checkedCodes_ = 0;  // how much of the spool's memory the check has seen
  const bool shortest_;
  const bool json_;
  compressor::ShortestEncoder shortestEncoder_;

  std::size_t length_ = 0;  // bytes so far; characters while nothing is refused
  std::optional<std::size_t> refusedPosition_;
  std::string refusedBytes_;   // the refused character's first bytes, to name it
  std::string greedyRest_;     // what the greedy encoding has not settled yet
  std::string greedyScratch_;  // greedy codes that are only counted
  std::size_t greedyBytes_ = 0;
  Spool codes_;
  Spool jsonText_;
  std::string jsonRest_;  // an incomplete UTF-8 character at the end of a piece
};

}  // namespace tarvexcli
