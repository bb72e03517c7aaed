// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "compressor/encoding/make_encoder.h"
#include "gametext/compression_table.h"

namespace compressor {

// Fits the free entries of a dictionary to a script: it chooses the texts of
// the free slots that make the script smallest under one encoding (each run
// encoded on its own), while the other entries keep taking part as they are.
//
// A slot of n bytes holds exactly n characters (a shorter phrase is padded
// with blanks, which the game then shows), so its candidates are the
// substrings of the script of exactly n characters. Each is named once by
// the range of the script's sorted 16-character windows that begin with it,
// and a dictionary is a set of flags per position, so a parse is array
// look-ups. From the fewest-bytes costs up to and after every position, one
// pass estimates what any outsider would save and what any phrase in use
// would cost to lose.
//
// The search takes the best candidates by count x (length - 2), starts from
// four times the slots of each size and drops the phrases that would cost
// least to lose until each size fits its slots. Then it swaps in batches:
// outsiders best first, each replacing the weakest phrase of its size where
// it pays, counted only on text no other swap of the round touched; a batch
// that makes the script larger is undone and halved. That stops at an optimum
// of single swaps, so the weakest phrases of each size are replaced by the
// best outsiders a few times and swapping resumes, keeping only what got
// smaller. On a small script every single swap is then measured. Phrases the
// final parse never uses leave their slots as they were. Decisions use
// integers and total orders only, and the passes over the script that
// threads share add integers in a fixed order, so the same input gives the
// same output everywhere and for any number of threads; the sizes reported are those of the real
// encoders, and a fit that would make the script larger keeps the table as it was.

struct FitSlot {
  std::size_t index;  // the dictionary entry, 1 to 767
  std::size_t size;   // its bytes in the image, 3 to 16

  friend bool operator==(const FitSlot&, const FitSlot&) = default;
};

struct FitRequest {
  // The script, cut wherever no phrase may span (lines, control codes);
  // every character has a compressor code.
  std::vector<std::string> runs;
  // The image's dictionary: every entry but the free slots keeps taking part.
  gametext::CompressionTable table;
  std::vector<FitSlot> freeSlots;
  EncoderKind encoding = EncoderKind::kShortest;
  // How many threads share the work; 0: as many as the machine has cores.
  // The proposal is the same, byte for byte, for every number.
  std::size_t threads = 0;
  // Searches longer once the fit has its proposal, under the same rules,
  // and gives the better of the two: destroy-and-repair rounds, each
  // freeing some of the phrases of every size (chosen by a generator seeded
  // from the request, the weak more often), filling their slots with the
  // best offers and swapping again, keeping only what got smaller; then the
  // single swaps the batches stop short of, each measured exactly, within a
  // budget of work set by the script's length. It stops by itself,
  // after a number of rounds without a gain or at a fixed most, never by
  // the clock: some ten to a hundred times the fit's time. The same request
  // gives the same proposal every time and for every number of threads. A
  // window that shows a proposal asks for the longer search with the shown
  // proposal as `table` and the entries the user keeps left out of
  // `freeSlots`: the fit never gives a script larger than with `table`, so
  // what comes back is never larger than what was shown, and with nothing
  // kept since, the search starts from the phrases shown. Never larger
  // than the fit without it, in the encoding fitted for.
  bool thorough = false;
};

struct FitProgress {
  enum class Stage { kIndexing, kPruning, kSwapping, kMeasuring };
  Stage stage;
  std::size_t round;    // counts up within a stage
  std::uint64_t bytes;  // the script's size in the encoding fitted for, so far; 0 unknown
};

// The script's size in both encodings, as MakeEncoder's encoders give it.
struct ScriptSizes {
  std::uint64_t shortest = 0;
  std::uint64_t greedy = 0;

  friend bool operator==(const ScriptSizes&, const ScriptSizes&) = default;
};

struct FitResult {
  // The table with every free slot's proposed text, each exactly its slot's
  // size; a slot for which no candidate pays keeps its text.
  gametext::CompressionTable table;
  ScriptSizes before;  // with the request's table
  ScriptSizes after;   // with `table`
};

// A fit that was cancelled: it gives no table, and nothing was changed.
struct FitCancelled {
  friend bool operator==(const FitCancelled&, const FitCancelled&) = default;
};

// `progress` is called at each stage and round of the search, which on a long
// script is a few times a second; it should be cheap.
FitResult FitDictionary(const FitRequest& request,
                        const std::function<void(const FitProgress&)>& progress = {});

// The same fit, which its caller may stop, as a window's Cancel does from
// another thread. `isCancelled` is asked right after each call of `progress`
// (which may itself cancel) and between pieces of every stage's work of a few
// milliseconds each, the building of the script's index and the final
// measuring included; once it answers true the fit asks no more, reports no
// more progress and returns FitCancelled. Both are called on the fit's
// thread, never on the threads it shares the work with, which have all
// stopped when it returns. A fit that is not cancelled returns what
// FitDictionary returns.
std::variant<FitResult, FitCancelled> FitDictionaryUnlessCancelled(
    const FitRequest& request, const std::function<bool()>& isCancelled,
    const std::function<void(const FitProgress&)>& progress = {});

// The size of `runs` with `table` in one encoding, each run encoded on its own.
std::uint64_t EncodedRunsSize(const std::vector<std::string>& runs,
                              const gametext::CompressionTable& table, EncoderKind kind);

}  // namespace compressor
