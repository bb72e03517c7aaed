// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/cli/streamed_compression.h"

#include <functional>
#include <variant>

#include "compressor/encoding/compression_figures.h"
#include "housewords/json_string.h"
#include "scriptjobs/line_refusal.h"

namespace tarvexcli {
namespace {

constexpr std::size_t kLongestCharacter = 4;

// Where `text` can be cut without cutting a UTF-8 character in two: in front
// of the last lead byte among its last three bytes, else at its end. Malformed
// bytes decode the same on either side of such a cut.
std::size_t CompleteCharacters(std::string_view text) {
  for (std::size_t back = 1; back < kLongestCharacter && back <= text.size(); ++back) {
    if (static_cast<unsigned char>(text[text.size() - back]) >= 0xC0) {
      return text.size() - back;
    }
  }
  return text.size();
}

}  // namespace

StreamedCompression::StreamedCompression(const compressor::Dictionary& dictionary, bool shortest,
                                         bool json, bool readGroups,
                                         const compressor::EncoderFactory& makeEncoder)
    : shortest_(shortest),
      json_(json),
      encoder_(makeEncoder(
          shortest ? compressor::EncoderKind::kShortest : compressor::EncoderKind::kGreedy,
          dictionary.Index())),
      lines_(dictionary, *encoder_, readGroups,
             {[this](std::string_view codes) { codes_.Append(codes); },
              // Only the figures of the fewest bytes set the greedy size beside
              // them; every other line spares itself two calls for each run.
              shortest && json ? [this](std::string_view text) { CountGreedy(text); }
                               : std::function<void(std::string_view)>{},
              shortest && json ? [this] { EndGreedyRun(); } : std::function<void()>{},
              {},
              {}}) {
  if (shortest && json) {
    greedyCount_.emplace(dictionary.Index());
  }
}

void StreamedCompression::CountGreedy(std::string_view text) {
  if (greedyCount_) {
    greedyCount_->Feed(text, greedyScratch_);
    greedyScratch_.codes.clear();
    greedyScratch_.text.clear();
  }
}

void StreamedCompression::EndGreedyRun() {
  if (greedyCount_) {
    greedyCount_->Finish(greedyScratch_);
    greedyBytes_ += greedyCount_->ByteCount();
    greedyCount_->Reset();
    greedyScratch_.codes.clear();
    greedyScratch_.text.clear();
  }
}

void StreamedCompression::AppendJsonText(std::string_view piece, bool textEnds) {
  jsonRest_.append(piece);
  const std::size_t cut = textEnds ? jsonRest_.size() : CompleteCharacters(jsonRest_);
  const std::string quoted = housewords::JsonString(std::string_view(jsonRest_).substr(0, cut));
  jsonText_.Append(std::string_view(quoted).substr(1, quoted.size() - 2));
  jsonRest_.erase(0, cut);
}

void StreamedCompression::Feed(std::string_view piece) {
  if (json_) {
    AppendJsonText(piece, false);
  }
  lines_.Feed(piece);
  if (lines_.Refused()) {
    // Nothing of a refused text is printed; its codes need not be kept.
    codes_.Clear();
  }
}

void StreamedCompression::PrintRefusal(const compressor::LineOutcome& refused,
                                       const scriptjobs::ScriptPlace* where, BufferedOutput& out,
                                       const commandline::Reporter& reporter) {
  const std::string message = scriptjobs::LineRefusalMessage(refused);
  reporter.Say(scriptjobs::PrefixOf(where) + message);
  if (json_) {
    out << "{\"text\": \"";
    jsonText_.CopyTo(out);
    out << "\", \"error\": " << housewords::JsonString(message) << "}\n";
  } else {
    out << "\n";
  }
}

void StreamedCompression::PrintCodes(const compressor::LineSize& size, BufferedOutput& out) {
  if (!json_) {
    codes_.CopyTo(out);
    out << "\n";
    return;
  }
  // An empty text has no ratio of its own; it saves nothing.
  const compressor::CompressionFigures figures =
      size.characterCount == 0
          ? compressor::CompressionFigures{0, 0, 0}
          : compressor::ComputeFigures(size.byteCount, size.characterCount, size.characterCount);
  out << "{\"text\": \"";
  jsonText_.CopyTo(out);
  out << "\", \"codes\": \"";
  codes_.CopyTo(out);
  out << "\", \"bytes\": " << std::to_string(figures.byteCount)
      << ", \"ratio\": " << std::to_string(figures.ratio)
      << ", \"saved\": " << std::to_string(figures.saved);
  if (shortest_) {
    out << ", \"greedy_bytes\": " << greedyBytes_ + size.groupByteCount;
  }
  out << "}\n";
}

bool StreamedCompression::Finish(const scriptjobs::ScriptPlace* where, BufferedOutput& out,
                                 const commandline::Reporter& reporter) {
  if (json_) {
    AppendJsonText({}, true);
  }
  const compressor::LineOutcome outcome = lines_.Finish();
  bool accepted = false;
  if (const auto* size = std::get_if<compressor::LineSize>(&outcome)) {
    PrintCodes(*size, out);
    accepted = true;
  } else {
    // Codes that would show the game other text are never printed.
    PrintRefusal(outcome, where, out, reporter);
  }
  codes_.Clear();
  jsonText_.Clear();
  jsonRest_.clear();
  if (greedyCount_) {
    greedyCount_->Reset();
    greedyScratch_.codes.clear();
    greedyScratch_.text.clear();
    greedyBytes_ = 0;
  }
  return accepted;
}

}  // namespace tarvexcli
