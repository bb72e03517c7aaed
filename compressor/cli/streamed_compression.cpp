#include "compressor/cli/streamed_compression.h"

#include "commandline/json_string.h"
#include "compressor/compress_text.h"
#include "compressor/compression_figures.h"
#include "gametext/game_text.h"
#include "gametext/utf8.h"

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

StreamedCompression::StreamedCompression(const compressor::ActiveDictionary& dictionary,
                                         bool shortest, bool json)
    : dictionary_(dictionary.Index()),
      roundTrip_(dictionary),
      shortest_(shortest),
      json_(json),
      shortestEncoder_(dictionary.Index()) {
  shortestEncoder_.SetDrain([this](std::string&) { CheckAndSpillCodes(); });
}

void StreamedCompression::CheckAndSpillCodes() {
  const std::string& written = codes_.Memory();
  roundTrip_.Codes(std::string_view(written).substr(checkedCodes_));
  codes_.SpillIfLarge();
  checkedCodes_ = codes_.Memory().size();
}

void StreamedCompression::Restart() {
  length_ = 0;
  refusedPosition_.reset();
  refusedBytes_.clear();
  greedyRest_.clear();
  greedyBytes_ = 0;
  if (shortest_) {
    shortestEncoder_.Reset();
  }
  codes_.Clear();
  roundTrip_.Reset();
  checkedCodes_ = 0;
  jsonText_.Clear();
  jsonRest_.clear();
}

void StreamedCompression::AppendJsonText(std::string_view piece, bool textEnds) {
  jsonRest_.append(piece);
  const std::size_t cut = textEnds ? jsonRest_.size() : CompleteCharacters(jsonRest_);
  const std::string quoted = commandline::JsonString(std::string_view(jsonRest_).substr(0, cut));
  jsonText_.Append(std::string_view(quoted).substr(1, quoted.size() - 2));
  jsonRest_.erase(0, cut);
}

void StreamedCompression::Feed(std::string_view piece) {
  if (json_) {
    AppendJsonText(piece, false);
  }
  if (refusedPosition_) {
    refusedBytes_.append(piece.substr(0, kLongestCharacter - refusedBytes_.size()));
    length_ += piece.size();
    return;
  }
  if (const auto refused = compressor::FindRefusedCharacter(piece)) {
    // Every byte in front of it has a code, so bytes and characters agree.
    refusedPosition_ = length_ + refused->position;
    refusedBytes_ = piece.substr(refused->position - 1, kLongestCharacter);
    codes_.Clear();
    checkedCodes_ = 0;
    length_ += piece.size();
    return;
  }
  length_ += piece.size();
  roundTrip_.Text(piece);
  Encode(piece, false);
}

void StreamedCompression::Encode(std::string_view piece, bool textEnds) {
  if (!shortest_ || json_) {
    std::string& codes = shortest_ ? greedyScratch_ : codes_.Memory();
    std::string_view rest = piece;
    if (!greedyRest_.empty() && (textEnds || piece.size() < compressor::kLongestCandidate)) {
      greedyRest_.append(piece);
      const std::size_t settled =
          compressor::CompressGreedyPrefix(greedyRest_, textEnds, dictionary_, codes, greedyBytes_);
      greedyRest_.erase(0, settled);
      rest = {};
    } else if (!greedyRest_.empty()) {
      // The held characters need at most sixteen of the piece to be settled;
      // the rest of the piece is encoded where it lies, without a copy.
      const std::size_t held = greedyRest_.size();
      greedyRest_.append(piece.substr(0, compressor::kLongestCandidate));
      const std::size_t settled =
          compressor::CompressGreedyPrefix(greedyRest_, false, dictionary_, codes, greedyBytes_);
      rest = piece.substr(settled - held);
      greedyRest_.clear();
    }
    if (greedyRest_.empty()) {
      const std::size_t settled =
          compressor::CompressGreedyPrefix(rest, textEnds, dictionary_, codes, greedyBytes_);
      greedyRest_.assign(rest.substr(settled));
    }
    greedyScratch_.clear();
  }
  if (shortest_) {
    if (textEnds) {
      shortestEncoder_.Finish(codes_.Memory());
    } else {
      shortestEncoder_.Feed(piece, codes_.Memory());
    }
  }
  CheckAndSpillCodes();
}

void StreamedCompression::PrintRefusal(const std::string& message, InputLine where,
                                       BufferedOutput& out, const commandline::Reporter& reporter) {
  reporter.Say(where.Prefix() + message);
  if (json_) {
    out << "{\"text\": \"";
    jsonText_.CopyTo(out);
    out << "\", \"error\": " << commandline::JsonString(message) << "}\n";
  } else {
    out << "\n";
  }
}

bool StreamedCompression::Finish(InputLine where, BufferedOutput& out,
                                 const commandline::Reporter& reporter) {
  if (json_) {
    AppendJsonText({}, true);
  }
  bool accepted = true;
  std::optional<std::size_t> mismatch;
  if (!refusedPosition_) {
    Encode({}, true);
    mismatch = roundTrip_.Finish();
  }
  if (refusedPosition_) {
    const gametext::UnencodableCharacter refused{gametext::DecodeUtf8(refusedBytes_).front(),
                                                 *refusedPosition_};
    PrintRefusal(gametext::UnencodableMessage(refused), where, out, reporter);
    accepted = false;
  } else if (mismatch) {
    // Codes that would show the game other text are never printed.
    PrintRefusal(compressor::RoundTripMessage(*mismatch), where, out, reporter);
    accepted = false;
  } else {
    if (!json_) {
      codes_.CopyTo(out);
      out << "\n";
    } else {
      const std::size_t bytes = shortest_ ? shortestEncoder_.ByteCount() : greedyBytes_;
      // An empty text has no ratio of its own; it saves nothing.
      const compressor::CompressionFigures figures =
          length_ == 0 ? compressor::CompressionFigures{0, 0, 0}
                       : compressor::ComputeFigures(bytes, length_, length_);
      out << "{\"text\": \"";
      jsonText_.CopyTo(out);
      out << "\", \"codes\": \"";
      codes_.CopyTo(out);
      out << "\", \"bytes\": " << std::to_string(figures.byteCount)
          << ", \"ratio\": " << std::to_string(figures.ratio)
          << ", \"saved\": " << std::to_string(figures.saved);
      if (shortest_) {
        out << ", \"greedy_bytes\": " << greedyBytes_;
      }
      out << "}\n";
    }
  }
  Restart();
  return accepted;
}

}  // namespace tarvexcli
