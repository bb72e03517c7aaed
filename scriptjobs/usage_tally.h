// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "compressor/dictionary/dictionary.h"
#include "compressor/encoding/make_encoder.h"
#include "compressor/script/ccscript_module.h"
#include "compressor/script/entry_use_counter.h"
#include "compressor/script/script_line_encoder.h"
#include "scriptjobs/script_input.h"
#include "scriptjobs/temporary_file_failed.h"

namespace scriptjobs {

// What one entry, [15 01] to [17 FF], earned on a script.
struct EntryUsageRow {
  std::size_t index;
  std::uint64_t uses;
  // uses x (characters - 2): negative for an entry of one character, which
  // costs more than it saves.
  std::int64_t saved;

  friend bool operator==(const EntryUsageRow&, const EntryUsageRow&) = default;
};

struct EntryUsageFigures {
  std::uint64_t lines = 0;  // accepted
  std::uint64_t characters = 0;
  std::uint64_t bytes = 0;  // encoded, control codes included
  std::uint64_t neverUsed = 0;
  std::uint64_t refusedLines = 0;

  friend bool operator==(const EntryUsageFigures&, const EntryUsageFigures&) = default;
};

// Encodes a script line by line and counts what each entry earned, as
// `tarvex-cli usage` prints it; the script may come from anywhere.
class EntryUsageTally {
 public:
  // `dictionary` must outlive the tally.
  EntryUsageTally(const compressor::Dictionary& dictionary, compressor::EncoderKind encoding,
                  bool readGroups,
                  const compressor::EncoderFactory& makeEncoder = compressor::MakeEncoder);
  EntryUsageTally(const EntryUsageTally&) = delete;
  EntryUsageTally& operator=(const EntryUsageTally&) = delete;

  // The next piece of the current line; a piece may end anywhere.
  void Feed(std::string_view piece);

  // Ends the line: nothing when it was counted, else the words of its refusal
  // (the line then leaves no trace).
  std::optional<std::string> FinishLine();

  // A use of `entry` that stands outside any line, such as a dictionary code
  // already written in a module; call it between lines.
  void CountUse(std::size_t entry);

  // Entries 1 to 767, in code order.
  std::vector<EntryUsageRow> Rows() const;
  EntryUsageFigures Figures() const;

 private:
  const compressor::Dictionary& dictionary_;
  std::unique_ptr<compressor::Encoder> encoder_;
  compressor::EntryUseCounter counter_;
  compressor::ScriptLineEncoder lines_;
  EntryUsageFigures figures_;
};

// What each entry earns on the scripts, and the scripts' figures: what
// `tarvex-cli usage [--codes] [--shortest] FILES` prints for them.
struct ScriptUsage {
  std::vector<EntryUsageRow> rows;  // entries 1 to 767
  EntryUsageFigures figures;
  // Each refused line of a script or run of text of a module, "FILE:LINE:
  // reason", as tarvex-cli says it without its name.
  std::vector<std::string> refusedText;
  // What the modules count, when the text is of modules: their figures are
  // said with these, and `figures.lines` are their runs of text.
  std::optional<compressor::CcsCounts> modules;
};

}  // namespace scriptjobs
