// SPDX-License-Identifier: GPL-3.0-or-later
// The fit on short scripts and arbitrary dictionaries, with the free entries
// chosen by the command line's rule: the sizes it reports are those of the
// encoders and of the plain references they are checked against, entries
// that are not free keep their texts, every changed entry holds a text of
// exactly its slot's size that the editor can write, and the script never
// ends larger in the encoding fitted for. Three threads give exactly what one
// gives.

#include <cstdint>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "compressor/fit/dictionary_fit.h"
#include "compressor/fit/free_slots.h"
#include "compressor/fuzz/fuzzed_fit_input.h"
#include "compressor/tests/support/fewest_bytes.h"
#include "compressor/tests/support/literal_engine.h"
#include "gametext/fuzz/fuzz_promise.h"
#include "gametext/game_text.h"

using fuzzing::Require;

namespace {

compressor::ScriptSizes ReferenceSizes(const std::vector<std::string>& runs,
                                       const gametext::CompressionTable& table) {
  const std::vector<std::string> pieces = testsupport::DictionaryPieces(table);
  compressor::ScriptSizes sizes;
  for (const std::string& run : runs) {
    sizes.shortest += testsupport::PlainFewestBytes(run, pieces);
    sizes.greedy +=
        testsupport::LiteralCompressText(run, testsupport::LiteralCompareTable(table)).byteCount;
  }
  return sizes;
}

void CheckProposal(const compressor::FitRequest& request, bool fittedGreedy,
                   const compressor::FitResult& result) {
  for (const auto kind : {compressor::EncoderKind::kShortest, compressor::EncoderKind::kGreedy}) {
    const bool greedy = kind == compressor::EncoderKind::kGreedy;
    Require((greedy ? result.after.greedy : result.after.shortest) ==
                compressor::EncodedRunsSize(request.runs, result.table, kind),
            "the size after is the encoder's");
  }
  Require(result.before == ReferenceSizes(request.runs, request.table),
          "the sizes before are the references'");
  Require(result.after == ReferenceSizes(request.runs, result.table),
          "the sizes after are the references'");
  Require(fittedGreedy ? result.after.greedy <= result.before.greedy
                       : result.after.shortest <= result.before.shortest,
          "never larger in the encoding fitted for");

  std::set<std::size_t> free;
  for (const compressor::FitSlot& slot : request.freeSlots) {
    free.insert(slot.index);
    const std::string& text = result.table[slot.index];
    if (text != request.table[slot.index]) {
      Require(text.size() == slot.size, "a new text fills its slot exactly");
      Require(!result.table.holdsUnreadableByte[slot.index], "a new text reads as itself");
      Require(std::holds_alternative<gametext::GameText>(gametext::EncodeGameText(text)),
              "a new text has game codes");
    }
  }
  for (std::size_t index = 0; index < request.table.size(); ++index) {
    if (!free.contains(index)) {
      Require(result.table[index] == request.table[index], "an entry not free keeps its text");
      Require(result.table.holdsUnreadableByte[index] == request.table.holdsUnreadableByte[index],
              "an entry not free keeps its bytes");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzzing::FitInput input = fuzzing::ReadFitInput(data, size);
  compressor::FitRequest request;
  request.runs = input.runs;
  request.table = input.table;
  request.freeSlots = compressor::FreeSlots(input.table, input.sizes, input.kept);
  request.encoding =
      input.greedy ? compressor::EncoderKind::kGreedy : compressor::EncoderKind::kShortest;
  request.threads = 1;
  const compressor::FitResult result = compressor::FitDictionary(request);
  request.threads = 3;
  const compressor::FitResult shared = compressor::FitDictionary(request);
  Require(shared.table == result.table && shared.before == result.before &&
              shared.after == result.after,
          "three threads give what one gives");

  // The longer search: the same on one thread and three, never larger than
  // the fit, and held to every rule the fit is held to.
  request.thorough = true;
  const compressor::FitResult thorough = compressor::FitDictionary(request);
  request.threads = 1;
  const compressor::FitResult thoroughOnOne = compressor::FitDictionary(request);
  Require(thorough.table == thoroughOnOne.table && thorough.after == thoroughOnOne.after,
          "the longer search on three threads gives what one gives");
  Require(input.greedy ? thorough.after.greedy <= result.after.greedy
                       : thorough.after.shortest <= result.after.shortest,
          "the longer search is never larger than the fit");
  for (const compressor::FitResult* proposal : {&result, &thorough}) {
    CheckProposal(request, input.greedy, *proposal);
  }
  return 0;
}
