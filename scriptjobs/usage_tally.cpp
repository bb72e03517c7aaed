// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptjobs/usage_tally.h"

#include <variant>

#include "gametext/code_notation.h"
#include "gametext/utf8.h"
#include "scriptjobs/line_refusal.h"

namespace scriptjobs {

// Counts dictionary entry uses while a script line is encoded, and keeps them only if the whole
// line is accepted. Feed passes pieces to the line encoder, whose callbacks report uses to the
// shared counter; FinishLine then accepts or drops them. Rows and Figures read the totals. The
// callbacks hold `this`, so the tally must stay where it was built.
EntryUsageTally::EntryUsageTally(const compressor::Dictionary& dictionary,
                                 compressor::EncoderKind encoding, bool readGroups,
                                 const compressor::EncoderFactory& makeEncoder)
    : dictionary_(dictionary),
      encoder_(makeEncoder(encoding, dictionary.Index())),
      lines_(dictionary, *encoder_, readGroups,
             {{},
              {},
              {},
              [this](std::span<const std::uint16_t> entries) { counter_.Use(entries); },
              [this](const compressor::CodeGroup& group) {
                // A group without an entry adds no use.
                if (group.entry) {
                  counter_.Use(*group.entry);
                }
              }}) {}

void EntryUsageTally::Feed(std::string_view piece) {
  lines_.Feed(piece);
}

std::optional<std::string> EntryUsageTally::FinishLine() {
  // Finish comes before the counter is settled, so that uses reported while the line ends share
  // its fate.
  const compressor::LineOutcome outcome = lines_.Finish();
  if (const auto* size = std::get_if<compressor::LineSize>(&outcome)) {
    counter_.AcceptLine();
    ++figures_.lines;
    figures_.characters += size->characterCount;
    figures_.bytes += size->byteCount;
    return std::nullopt;
  }
  counter_.DropLine();
  ++figures_.refusedLines;
  return LineRefusalMessage(outcome);
}

void EntryUsageTally::CountUse(std::size_t entry) {
  // Accepting at once makes the use permanent; in the middle of a line it would also accept that
  // line's pending uses.
  counter_.Use(entry);
  counter_.AcceptLine();
}

std::vector<EntryUsageRow> EntryUsageTally::Rows() const {
  std::vector<EntryUsageRow> rows;
  rows.reserve(gametext::kCompressionTableSize - 1);
  for (std::size_t index = 1; index < gametext::kCompressionTableSize; ++index) {
    const std::uint64_t uses = counter_.Uses()[index];
    // An entry of one character costs more than it saves; its figure says so.
    const auto length =
        static_cast<std::int64_t>(gametext::DecodeUtf8(dictionary_.Table()[index]).size());
    // Ten uses of a five-character entry give 10 x 3 = 30, and four uses of a one-character entry
    // give -4; uses is cast first so that the product stays signed.
    rows.push_back({index, uses, static_cast<std::int64_t>(uses) * (length - 2)});
  }
  return rows;
}

EntryUsageFigures EntryUsageTally::Figures() const {
  EntryUsageFigures figures = figures_;
  figures.neverUsed = 0;
  for (std::size_t index = 1; index < gametext::kCompressionTableSize; ++index) {
    // Adds one for an unused entry; uses from CountUse count here too, though they add no line.
    figures.neverUsed += counter_.Uses()[index] == 0;
  }
  return figures;
}

}  // namespace scriptjobs
