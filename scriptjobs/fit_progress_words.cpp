// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptjobs/fit_progress_words.h"

namespace scriptjobs {
namespace {

// Builds the progress words from the stage, then appends the round and the size where they apply.
std::string StageWords(compressor::FitProgress::Stage stage) {
  switch (stage) {
    case compressor::FitProgress::Stage::kIndexing:
      return "reading the script's phrases";
    case compressor::FitProgress::Stage::kPruning:
      return "narrowing the candidates";
    case compressor::FitProgress::Stage::kSwapping:
      return "swapping phrases";
    case compressor::FitProgress::Stage::kMeasuring:
      break;
  }
  return "measuring the proposal";
}

}  // namespace

std::string FitProgressWords(const compressor::FitProgress& progress, std::uint64_t codeBytes) {
  std::string words = StageWords(progress.stage);
  if (progress.stage != compressor::FitProgress::Stage::kIndexing &&
      progress.stage != compressor::FitProgress::Stage::kMeasuring) {
    words += ", round " + std::to_string(progress.round);
  }
  // Zero means the size is not known yet; adding `codeBytes` to it would show the codes alone as
  // the script's size. With 10000 bytes of text and 421 of codes, the words end in "10421 bytes".
  if (progress.bytes != 0) {
    words += ", " + std::to_string(progress.bytes + codeBytes) + " bytes";
  }
  return words;
}

}  // namespace scriptjobs
