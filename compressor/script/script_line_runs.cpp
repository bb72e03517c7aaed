// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/script/script_line_runs.h"

#include "compressor/encoding/compress_text.h"

namespace compressor {

// Builds a line's runs from three callbacks handed to reader_: text extends the open run or starts
// a new one, and the other two callbacks close it. lineCharacters_ advances in all three, so the
// position kept for a run counts the groups in front of it too. Feed drives the reader; Finish
// returns the reader's fault if there is one, and otherwise searches the runs in order for a
// refused character.
ScriptLineRuns::ScriptLineRuns(bool readGroups)
    : reader_(readGroups, {[this](std::string_view text) {
                             if (!runOpen_) {
                               runOpen_ = true;
                               runs_.emplace_back();
                               runPositions_.push_back(lineCharacters_);
                             }
                             runs_.back().append(text);
                             lineCharacters_ += text.size();
                           },
                           [this](std::string_view written) {
                             runOpen_ = false;
                             lineCharacters_ += written.size();
                           },
                           [this](std::string_view written, const CodeGroup& group) {
                             runOpen_ = false;
                             lineCharacters_ += written.size();
                             groupBytes_ += group.byteCount;
                             if (group.entry) {
                               namedEntries_.push_back(*group.entry);
                             }
                           }}) {}

void ScriptLineRuns::Clear() {
  finished_ = false;
  runOpen_ = false;
  runs_.clear();
  runPositions_.clear();
  namedEntries_.clear();
  groupBytes_ = 0;
  lineCharacters_ = 0;
}

void ScriptLineRuns::Feed(std::string_view piece) {
  // Clearing waits for the next line, so that the runs and entries stay readable after Finish.
  if (finished_) {
    Clear();
  }
  reader_.Feed(piece);
}

LineOutcome ScriptLineRuns::Finish() {
  if (finished_) {
    Clear();
  }
  finished_ = true;
  if (const auto fault = reader_.Finish()) {
    return *fault;
  }
  // For "ab[03]c" with groups read, the runs give 3 characters and the group 1 byte, so the result
  // is {1, 4, 1}.
  std::size_t characters = 0;
  for (std::size_t run = 0; run < runs_.size(); ++run) {
    if (auto refused = FindRefusedCharacter(runs_[run])) {
      // Everything in front of the run is ASCII: groups, and characters
      // that have codes.
      refused->position += runPositions_[run];
      return *refused;
    }
    characters += runs_[run].size();
  }
  return LineSize{groupBytes_, characters + groupBytes_, groupBytes_};
}

}  // namespace compressor
