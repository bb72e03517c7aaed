// SPDX-License-Identifier: GPL-3.0-or-later
#include "compressor/fit/dictionary_fit.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

#include "compressor/dictionary/dictionary.h"
#include "compressor/encoding/encoder.h"
#include "compressor/fit/fit_workers.h"
#include "compressor/fit/phrase_mask_parse.h"
#include "compressor/fit/script_windows.h"

namespace compressor {
namespace {

constexpr std::size_t kShortestPhrase = PhraseMaskParse::kShortestPhrase;
constexpr std::size_t kLongestPhrase = PhraseMaskParse::kLongestPhrase;
constexpr std::uint32_t kUnreached = PhraseMaskParse::kUnreached;

// How many candidates of each size are weighed beyond the slots: more find
// slightly smaller dictionaries, at the cost of time on every round.
constexpr std::size_t kPoolPerSlot = 24;
constexpr std::size_t kPoolExtra = 32;
// The first set holds this many candidates per slot; each pruning round
// drops this fraction of the surplus.
constexpr std::size_t kStartPerSlot = 4;
constexpr std::size_t kDropDivisor = 3;
// Each perturbation replaces one in this many phrases of each size.
constexpr std::array<std::size_t, 4> kPerturbedShares = {5, 10, 20, 40};
// How many positions the tries of all single swaps may parse, at most.
constexpr std::uint64_t kMostPolishWork = 4'000'000;
// The first swap batch: a few hundred swaps a round find the plateau fast.
constexpr std::size_t kFirstBatch = 256;
// Guards the search against a script that keeps finding tiny savings.
constexpr std::size_t kMostSwapRounds = 400;
// The longer search stops after this many rounds in a row that found
// nothing smaller, or after the most rounds, whichever comes first: a
// fixed count, never a time, so that it ends in the same place everywhere.
constexpr std::size_t kLongerRoundsWithoutGain = 40;
constexpr std::size_t kMostLongerRounds = 200;
// Each round of it frees one in this many phrases of each size, one of the
// shares taken at random, at least one phrase.
constexpr std::array<std::size_t, 5> kLongerShares = {4, 8, 16, 32, 64};
// The exact swaps of a round: this many of the best outsiders of each size,
// each against this many of the weakest phrases of its size.
constexpr std::size_t kExactOffersPerSize = 64;
constexpr std::size_t kExactWeakestPerSize = 8;
// The work the exact swaps may do, per character of the script, counted in
// occurrences of the phrases swapped.
constexpr std::uint64_t kExactWorkPerCharacter = 64;

// How much work, counted in positions of the script parsed, marked or
// looked at, goes between two questions whether the fit is cancelled: a
// fraction of a millisecond, so that asking costs nothing measurable and a
// cancel is seen at once.
constexpr std::uint64_t kWorkPerCheck = std::uint64_t{1} << 16;

// The pieces a pass is cut into for the threads: small enough that a few
// threads share a short script's pass evenly and that the fit's thread,
// which asks about a cancel before each piece it takes, asks often; fixed,
// so that what the pieces give, combined in their order, is the same for
// any number of threads.
constexpr std::size_t kCharactersPerPiece = std::size_t{1} << 13;
constexpr std::size_t kUsesPerPiece = 512;
constexpr std::size_t kOccurrencesPerPiece = std::size_t{1} << 13;

// Thrown from a check once the caller has cancelled, and caught where the fit
// began: every stage, however deep, leaves at its next check, and the search
// is dropped whole, so no half-done state needs a way out.
struct Cancelled {};

// The caller's side of a running fit: where progress is reported, and where
// the fit asks whether to go on.
class CallerHooks {
 public:
  CallerHooks(std::function<bool()> isCancelled, std::function<void(const FitProgress&)> progress)
      : isCancelled_(std::move(isCancelled)), progress_(std::move(progress)) {}

  void Report(FitProgress::Stage stage, std::size_t round, std::uint64_t bytes) {
    if (progress_) {
      progress_({stage, round, bytes});
    }
    StopIfCancelled();
  }

  // Counts work done, and asks once enough has been done since the last check.
  void Worked(std::uint64_t units) {
    workSinceCheck_ += units;
    if (workSinceCheck_ >= kWorkPerCheck) {
      StopIfCancelled();
    }
  }

  // Throws Cancelled once the caller has cancelled.
  void StopIfCancelled() {
    workSinceCheck_ = 0;
    if (isCancelled_ && isCancelled_()) {
      throw Cancelled{};
    }
  }

 private:
  std::function<bool()> isCancelled_;
  std::function<void(const FitProgress&)> progress_;
  std::uint64_t workSinceCheck_ = 0;
};

// splitmix64: a small generator whose numbers are the same on every
// platform, seeded from the request so that the same request makes the same
// choices.
class SeededRandom {
 public:
  explicit SeededRandom(std::uint64_t seed) : state_(seed) {}

  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }

  // A number from 0 to `count` - 1; `count` is small, so the bias of the
  // remainder does not matter, and it is the same everywhere.
  std::size_t Below(std::size_t count) { return static_cast<std::size_t>(Next() % count); }

 private:
  std::uint64_t state_;
};

// FNV-1a over what the search sees: the runs with their ends, the slots and
// the encoding.
std::uint64_t SeedOf(const FitRequest& request) {
  std::uint64_t hash = 0xCBF29CE484222325u;
  const auto add = [&hash](std::uint64_t byte) {
    hash ^= byte & 0xFFu;
    hash *= 0x100000001B3u;
  };
  for (const std::string& run : request.runs) {
    for (const char c : run) {
      add(static_cast<unsigned char>(c));
    }
    add(0);
  }
  for (const FitSlot& slot : request.freeSlots) {
    add(slot.index);
    add(slot.index >> 8);
    add(slot.size);
  }
  add(static_cast<std::uint64_t>(request.encoding));
  return hash;
}

// A substring of the script that may fill a slot of its length.
struct Candidate {
  std::uint32_t first;  // its windows' ranks
  std::uint32_t last;
  std::uint8_t length;
  bool active = false;
  bool retired = false;  // its text stays in a slot no candidate fills
};

// The fewest bytes up to each position of a phrase's neighbourhood.
using LocalCosts = std::array<std::uint32_t, 2 * kLongestPhrase + 1>;

// One use of a phrase on the best parse.
struct Use {
  std::uint32_t candidate;
  std::uint32_t position;
};

class Search {
 public:
  Search(const FitRequest& request, CallerHooks& caller, FitWorkers& workers)
      : request_(request),
        caller_(caller),
        workers_(workers),
        checkpoint_([&caller] { caller.StopIfCancelled(); }),
        windows_(request.runs, checkpoint_,
                 [this](std::size_t pieces, const std::function<void(std::size_t)>& work) {
                   workers_.ForEachPiece(
                       pieces, [&work](std::size_t piece, std::size_t) { work(piece); },
                       checkpoint_);
                 }),
        parse_(windows_, checkpoint_),
        claimed_(windows_.Text().size(), 0) {
    CutRunsIntoPieces();
  }

  gametext::CompressionTable Run() {
    CollectSlots();
    MarkKeptEntries();
    BuildPool();
    CutPoolIntoPieces();
    Prune();
    Perturb(Swap());
    Polish();
    if (request_.thorough) {
      const std::vector<bool> found = ActiveFlags();
      DropUnused();
      quickTable_ = ProposedTable();
      ActivateAsIn(found);
      SearchLonger();
    }
    DropUnused();
    return ProposedTable();
  }

  // With `thorough`, the proposal the fit gave before it searched longer.
  const std::optional<gametext::CompressionTable>& QuickTable() const { return quickTable_; }

 private:
  // Whole runs, each piece at least kCharactersPerPiece characters but the
  // last.
  void CutRunsIntoPieces() {
    std::size_t first = 0;
    std::size_t characters = 0;
    for (std::size_t run = 0; run < windows_.RunCount(); ++run) {
      characters += windows_.RunEnd(run) - windows_.RunStart(run) + 1;
      if (characters >= kCharactersPerPiece) {
        runPieces_.push_back({first, run + 1});
        first = run + 1;
        characters = 0;
      }
    }
    if (first < windows_.RunCount()) {
      runPieces_.push_back({first, windows_.RunCount()});
    }
  }

  // Pool members in the order of their ids, each piece with at least
  // kOccurrencesPerPiece occurrences but the last.
  void CutPoolIntoPieces() {
    std::uint32_t first = 0;
    std::size_t occurrences = 0;
    for (std::uint32_t id = 0; id < pool_.size(); ++id) {
      occurrences += pool_[id].last - pool_[id].first + 1;
      if (occurrences >= kOccurrencesPerPiece) {
        poolPieces_.push_back({first, id + 1});
        first = id + 1;
        occurrences = 0;
      }
    }
    if (first < pool_.size()) {
      poolPieces_.push_back({first, static_cast<std::uint32_t>(pool_.size())});
    }
  }

  void CollectSlots() {
    for (const FitSlot& slot : request_.freeSlots) {
      isFree_.insert(slot.index);
      slotsBySize_[slot.size].push_back(slot.index);
    }
    for (auto& [size, indices] : slotsBySize_) {
      std::sort(indices.begin(), indices.end());
    }
  }

  // The entries that stay take part in every parse, as the encoders see them.
  void MarkKeptEntries() {
    const gametext::CompressionTable& table = request_.table;
    for (std::size_t index = 1; index < table.size(); ++index) {
      if (!isFree_.contains(index)) {
        Keep(table, index);
      }
    }
  }

  void Keep(const gametext::CompressionTable& table, std::size_t index) {
    const std::string& text = table[index];
    if (table.holdsUnreadableByte[index] || text.size() < kShortestPhrase ||
        text.size() > kLongestPhrase) {
      return;
    }
    if (keptTexts_.insert(text).second) {
      caller_.Worked(parse_.MarkText(text));
    }
  }

  std::string_view TextOf(const Candidate& candidate) const {
    return std::string_view(windows_.Text())
        .substr(windows_.Order()[candidate.first], candidate.length);
  }

  // Per slot size, the substrings with the best count x (length - 2), which
  // bounds what a phrase can save.
  void BuildPool() {
    const auto& order = windows_.Order();
    struct Group {
      std::uint64_t score;
      std::uint32_t first;
      std::uint32_t last;
    };
    // One list for every size, never moved, so that its pages are touched
    // once and a few at a time: on a long script, touching them all at once
    // takes tens of milliseconds.
    std::vector<Group> groups;
    groups.reserve(order.size());
    for (auto& [size, slots] : slotsBySize_) {
      if (size < kShortestPhrase + 1 || size > kLongestPhrase) {
        continue;
      }
      groups.clear();
      for (std::uint32_t rank = 0; rank < order.size();) {
        std::uint32_t end = rank + 1;
        while (end < order.size() && windows_.SharedWithPrevious(end) >= size) {
          ++end;
        }
        caller_.Worked(end - rank);
        if (windows_.Reach(order[rank]) >= size) {
          groups.push_back(
              {static_cast<std::uint64_t>(end - rank) * (size - kShortestPhrase), rank, end});
        }
        rank = end;
      }
      const auto better = [](const Group& a, const Group& b) {
        return a.score != b.score ? a.score > b.score : a.first < b.first;
      };
      const std::size_t wanted = kPoolPerSlot * slots.size() + kPoolExtra;
      // Kept texts may take places among the best.
      const auto best = groups.begin() + static_cast<std::ptrdiff_t>(
                                             std::min(groups.size(), wanted + keptTexts_.size()));
      std::nth_element(groups.begin(), best, groups.end(), better);
      caller_.Worked(groups.size());
      std::sort(groups.begin(), best, better);
      groups.erase(best, groups.end());
      std::vector<std::uint32_t> members;
      for (const Group& group : groups) {
        if (members.size() == wanted) {
          break;
        }
        const Candidate candidate{group.first, group.last, static_cast<std::uint8_t>(size)};
        caller_.Worked(size);
        if (keptTexts_.contains(std::string(TextOf(candidate)))) {
          continue;
        }
        members.push_back(static_cast<std::uint32_t>(pool_.size()));
        pool_.push_back(candidate);
      }
      // Slots that no candidate can fill keep their text, which then takes
      // part like any kept entry.
      while (members.size() < slots.size()) {
        const std::size_t index = slots.back();
        slots.pop_back();
        const std::string& text = request_.table[index];
        Keep(request_.table, index);
        for (auto at = members.begin(); at != members.end(); ++at) {
          if (TextOf(pool_[*at]) == text) {
            pool_[*at].retired = true;
            members.erase(at);
            break;
          }
        }
      }
      // The first set: a few times the slots, best first.
      for (std::size_t k = 0; k < members.size() && k < kStartPerSlot * slots.size(); ++k) {
        Activate(members[k]);
      }
      std::vector<std::uint32_t> byRank = members;
      std::sort(byRank.begin(), byRank.end(),
                [&](std::uint32_t a, std::uint32_t b) { return pool_[a].first < pool_[b].first; });
      poolByLength_[size] = std::move(byRank);
    }
  }

  void Activate(std::uint32_t id) {
    pool_[id].active = true;
    parse_.Mark(pool_[id].first, pool_[id].last, pool_[id].length, true);
    caller_.Worked(pool_[id].last - pool_[id].first);
  }

  void Deactivate(std::uint32_t id) {
    pool_[id].active = false;
    parse_.Mark(pool_[id].first, pool_[id].last, pool_[id].length, false);
    caller_.Worked(pool_[id].last - pool_[id].first);
  }

  // The pool member that the phrase of `length` at `position` is, or -1.
  std::int64_t CandidateAt(std::uint32_t position, std::size_t length) const {
    const auto found = poolByLength_.find(length);
    if (found == poolByLength_.end()) {
      return -1;
    }
    const std::uint32_t rank = windows_.RankOf(position);
    const auto& ids = found->second;
    const auto after =
        std::upper_bound(ids.begin(), ids.end(), rank,
                         [&](std::uint32_t r, std::uint32_t id) { return r < pool_[id].first; });
    if (after == ids.begin()) {
      return -1;
    }
    const std::uint32_t id = *(after - 1);
    return rank < pool_[id].last ? static_cast<std::int64_t>(id) : -1;
  }

  // The fewest bytes to and from every position of every run, the best parse
  // and the uses of the pool's phrases on it; returns the script's bytes.
  std::uint64_t ParseShortest() {
    piecesUses_.resize(runPieces_.size());
    piecesBytes_.assign(runPieces_.size(), 0);
    workers_.ForEachPiece(
        runPieces_.size(),
        [&](std::size_t piece, std::size_t) {
          std::vector<Use>& uses = piecesUses_[piece];
          uses.clear();
          piecesBytes_[piece] = parse_.ShortestOfRuns(
              runPieces_[piece].first, runPieces_[piece].second,
              [&](std::uint32_t at, std::uint32_t length) {
                if (const std::int64_t id = CandidateAt(at, length); id >= 0) {
                  uses.push_back({static_cast<std::uint32_t>(id), at});
                }
              });
        },
        checkpoint_);
    std::uint64_t total = 0;
    usesInOrder_.clear();
    for (std::size_t piece = 0; piece < runPieces_.size(); ++piece) {
      total += piecesBytes_[piece];
      usesInOrder_.insert(usesInOrder_.end(), piecesUses_[piece].begin(), piecesUses_[piece].end());
    }
    caller_.Worked(usesInOrder_.size());
    // By candidate, each one's uses in the order of the text.
    std::vector<std::uint32_t> starts(pool_.size() + 1, 0);
    for (const Use& use : usesInOrder_) {
      ++starts[use.candidate + 1];
    }
    for (std::size_t id = 1; id < starts.size(); ++id) {
      starts[id] += starts[id - 1];
    }
    uses_.resize(usesInOrder_.size());
    for (const Use& use : usesInOrder_) {
      uses_[starts[use.candidate]++] = use;
    }
    return total;
  }

  // The greedy encoding's size; with `used`, marks the pool members it uses.
  std::uint64_t GreedySize(std::vector<bool>* used = nullptr) {
    if (used == nullptr) {
      piecesBytes_.assign(runPieces_.size(), 0);
      workers_.ForEachPiece(
          runPieces_.size(),
          [&](std::size_t piece, std::size_t) {
            piecesBytes_[piece] =
                parse_.GreedyOfRuns(runPieces_[piece].first, runPieces_[piece].second,
                                    [](std::uint32_t, std::uint32_t) {});
          },
          checkpoint_);
      std::uint64_t total = 0;
      for (const std::uint64_t bytes : piecesBytes_) {
        total += bytes;
      }
      return total;
    }
    return parse_.Greedy(
        [&](std::uint32_t at, std::uint32_t length) {
          if (used != nullptr) {
            if (const std::int64_t id = CandidateAt(at, length); id >= 0) {
              (*used)[static_cast<std::size_t>(id)] = true;
            }
          }
        },
        [&](std::uint32_t characters) { caller_.Worked(characters); });
  }

  // A swap weighs one phrase against one. To leave the optimum of such
  // swaps, the weakest phrases of each size go, the best offers on the text
  // they leave fill their slots, and swapping starts again; a worse result
  // is undone.
  void Perturb(std::uint64_t bytes) {
    for (const std::size_t share : kPerturbedShares) {
      const std::vector<bool> before = ActiveFlags();
      std::map<std::size_t, std::vector<std::uint32_t>> left;  // weakest first
      std::map<std::size_t, std::size_t> open;
      for (auto& [size, ids] : WeakestFirst(Losses())) {
        ids.resize(std::max<std::size_t>(1, ids.size() / share));
        for (const std::uint32_t id : ids) {
          Deactivate(id);
        }
        open[size] = ids.size();
        left[size] = std::move(ids);
      }
      Refill(before, left, open);
      const std::uint64_t after = Swap();
      if (after < bytes) {
        bytes = after;
        continue;
      }
      ActivateAsIn(before);
      bytes = Measure();
    }
  }

  std::vector<bool> ActiveFlags() const {
    std::vector<bool> active(pool_.size());
    for (std::uint32_t id = 0; id < pool_.size(); ++id) {
      active[id] = pool_[id].active;
    }
    return active;
  }

  // Leaves the parse stale: the caller measures.
  void ActivateAsIn(const std::vector<bool>& active) {
    for (std::uint32_t id = 0; id < pool_.size(); ++id) {
      if (pool_[id].active != active[id]) {
        active[id] ? Activate(id) : Deactivate(id);
      }
    }
  }

  // The longer search: destroy and repair, then the swaps the batches
  // stopped short of, measured exactly. Each round of destroy and repair
  // frees a share of the phrases of each size, picked at random with the
  // weak more likely, fills their slots with the best offers on the text
  // they leave, swaps from there and keeps the result only if it is
  // smaller. Perturb does the same with the weakest alone, which makes every
  // round alike; chance reaches what it cannot. Every step keeps the best
  // seen, so it ends no larger than it began.
  void SearchLonger() {
    std::uint64_t work = kExactWorkPerCharacter * windows_.Text().size();
    DestroyAndRepair(Measure());
    ExactSwaps(work);
    Polish();
  }

  void DestroyAndRepair(std::uint64_t bytes) {
    SeededRandom random(SeedOf(request_));
    std::size_t withoutGain = 0;
    for (std::size_t round = 1;
         round <= kMostLongerRounds && withoutGain < kLongerRoundsWithoutGain; ++round) {
      caller_.Report(FitProgress::Stage::kSwapping, round, bytes);
      const std::vector<bool> before = ActiveFlags();
      const std::size_t share = kLongerShares[random.Below(kLongerShares.size())];
      std::map<std::size_t, std::vector<std::uint32_t>> freed;  // weakest first
      std::map<std::size_t, std::size_t> open;
      for (auto& [size, ids] : WeakestFirst(Losses())) {
        const std::size_t count = std::max<std::size_t>(1, ids.size() / share);
        std::vector<std::size_t> places;  // in `ids`
        // The product of two uniform draws leans to the front: the weak.
        // Two statements, so that the draws come in one order everywhere.
        while (places.size() < count) {
          const std::size_t draw = random.Below(ids.size());
          const std::size_t at = draw * random.Below(ids.size()) / ids.size();
          if (std::find(places.begin(), places.end(), at) == places.end()) {
            places.push_back(at);
          }
        }
        std::sort(places.begin(), places.end());
        std::vector<std::uint32_t> picked;
        for (const std::size_t at : places) {
          picked.push_back(ids[at]);
          Deactivate(ids[at]);
        }
        open[size] = picked.size();
        freed[size] = std::move(picked);
      }
      Refill(before, freed, open);
      const std::uint64_t after = Swap();
      if (after < bytes) {
        bytes = after;
        withoutGain = 0;
        continue;
      }
      ActivateAsIn(before);
      bytes = Measure();
      ++withoutGain;
    }
  }

  // The fitted encoding's bytes of one run with the marks as they are,
  // leaving the parse's costs alone.
  std::uint64_t RunBytes(std::size_t run) {
    if (request_.encoding == EncoderKind::kGreedy) {
      return parse_.GreedyOfRuns(run, run + 1, [](std::uint32_t, std::uint32_t) {});
    }
    const std::uint32_t start = windows_.RunStart(run);
    const std::uint32_t end = windows_.RunEnd(run);
    runCosts_.assign(end - start + 1, kUnreached);
    runCosts_[0] = 0;
    for (std::uint32_t at = start; at < end; ++at) {
      const std::uint32_t cost = runCosts_[at - start];
      runCosts_[at - start + 1] = std::min(runCosts_[at - start + 1], cost + 1);
      for (std::uint32_t bits = parse_.PhrasesAt(at); bits != 0; bits &= bits - 1) {
        const std::uint32_t length = PhraseMaskParse::LengthOfBit(bits);
        runCosts_[at - start + length] = std::min(runCosts_[at - start + length], cost + 2);
      }
    }
    return runCosts_[end - start];
  }

  std::uint64_t RunsBytes(const std::vector<std::size_t>& runs) {
    std::uint64_t bytes = 0;
    for (const std::size_t run : runs) {
      bytes += RunBytes(run);
      caller_.Worked(windows_.RunEnd(run) - windows_.RunStart(run) + 1);
    }
    return bytes;
  }

  // The runs that hold the phrases, each once, in order.
  std::vector<std::size_t> RunsOf(std::uint32_t a, std::uint32_t b) const {
    std::vector<std::size_t> runs;
    for (const std::uint32_t id : {a, b}) {
      for (std::uint32_t rank = pool_[id].first; rank < pool_[id].last; ++rank) {
        runs.push_back(windows_.RunOf(windows_.Order()[rank]));
      }
    }
    std::sort(runs.begin(), runs.end());
    runs.erase(std::unique(runs.begin(), runs.end()), runs.end());
    return runs;
  }

  // A swap tried exactly: only the runs that hold either phrase can change,
  // so they alone are encoded before and after. Keeps the swap and returns
  // the bytes it saves, or undoes it and returns 0.
  std::uint64_t TrySwap(std::uint32_t in, std::uint32_t out) {
    const std::vector<std::size_t> runs = RunsOf(in, out);
    const std::uint64_t before = RunsBytes(runs);
    Deactivate(out);
    Activate(in);
    const std::uint64_t after = RunsBytes(runs);
    if (after < before) {
      return before - after;
    }
    Deactivate(in);
    Activate(out);
    return 0;
  }

  // The swaps the batches stop short of, each measured exactly: per round,
  // the best outsiders by estimate against the weakest phrases of their
  // size, the first that saves a byte taken. Ends when a round finds none or
  // the work allowed is spent. Returns the size reached, measured with the
  // parse left in place.
  std::uint64_t ExactSwaps(std::uint64_t& work) {
    std::uint64_t bytes = Measure();
    for (std::size_t round = 1; work > 0; ++round) {
      caller_.Report(FitProgress::Stage::kSwapping, round, bytes);
      const auto losses = Losses();
      auto weakest = WeakestFirst(losses);
      const std::vector<std::uint64_t> gains = Gains([&](const Candidate& candidate) {
        return !candidate.active && !candidate.retired && weakest.contains(candidate.length);
      });
      std::vector<std::pair<std::uint64_t, std::uint32_t>> offers;
      for (std::uint32_t id = 0; id < pool_.size(); ++id) {
        if (gains[id] > 0) {
          offers.push_back({gains[id], id});
        }
      }
      std::sort(offers.begin(), offers.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
      });
      std::map<std::size_t, std::size_t> triedOffers;
      bool saved = false;
      for (const auto& [gain, in] : offers) {
        std::vector<std::uint32_t>& outs = weakest[pool_[in].length];
        if (triedOffers[pool_[in].length]++ >= kExactOffersPerSize) {
          continue;
        }
        for (std::size_t k = 0; k < outs.size() && k < kExactWeakestPerSize && work > 0; ++k) {
          const std::uint32_t out = outs[k];
          const std::uint64_t cost =
              2 * (pool_[in].last - pool_[in].first + pool_[out].last - pool_[out].first);
          work -= std::min(work, cost);
          if (TrySwap(in, out) > 0) {
            outs.erase(outs.begin() + static_cast<std::ptrdiff_t>(k));
            saved = true;
            break;
          }
        }
        if (work == 0) {
          break;
        }
      }
      // Each swap kept saved bytes, so `after` is smaller whenever one was.
      bytes = Measure();
      if (!saved) {
        return bytes;
      }
    }
    return Measure();
  }

  // Fills the open slots of each size with the best offers on the present
  // parse, none of those that `before` held; slots no offer fills take back
  // the strongest of `left` (weakest first) of their size.
  void Refill(const std::vector<bool>& before,
              const std::map<std::size_t, std::vector<std::uint32_t>>& left,
              std::map<std::size_t, std::size_t>& open) {
    Measure();
    const std::vector<std::uint64_t> gains = Gains([&](const Candidate& candidate) {
      const std::size_t id = static_cast<std::size_t>(&candidate - pool_.data());
      return !candidate.active && !candidate.retired && !before[id] &&
             open.contains(candidate.length);
    });
    std::vector<std::pair<std::uint64_t, std::uint32_t>> offers;
    for (std::uint32_t id = 0; id < pool_.size(); ++id) {
      if (gains[id] > 0) {
        offers.push_back({gains[id], id});
      }
    }
    std::sort(offers.begin(), offers.end(), [](const auto& a, const auto& b) {
      return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    std::fill(claimed_.begin(), claimed_.end(), 0);
    for (const auto& [gain, id] : offers) {
      std::size_t& slots = open[pool_[id].length];
      if (slots > 0 && Gain(pool_[id], true) > 0) {
        Activate(id);
        ClaimOccurrences(pool_[id]);
        --slots;
      }
    }
    for (const auto& [size, ids] : left) {
      for (std::size_t k = 0; k < open[size]; ++k) {
        Activate(ids[ids.size() - 1 - k]);
      }
    }
  }

  // On a small script every single swap can be tried and measured: the
  // estimates that guide the batches miss a few. Bounded by the work it
  // takes, so a long script never waits for it.
  void Polish() {
    std::map<std::size_t, std::vector<std::uint32_t>> active;
    std::map<std::size_t, std::vector<std::uint32_t>> inactive;
    for (std::uint32_t id = 0; id < pool_.size(); ++id) {
      if (!pool_[id].retired) {
        (pool_[id].active ? active : inactive)[pool_[id].length].push_back(id);
      }
    }
    std::uint64_t pairs = 0;
    for (const auto& [size, ids] : active) {
      pairs += ids.size() * inactive[size].size();
    }
    const std::uint64_t roundWork = pairs * windows_.Text().size();
    std::uint64_t work = 0;
    std::uint64_t bytes = Measure();
    for (std::size_t round = 1; roundWork > 0 && (work += roundWork) <= kMostPolishWork; ++round) {
      caller_.Report(FitProgress::Stage::kSwapping, round, bytes);
      std::uint64_t best = bytes;
      std::pair<std::uint32_t, std::uint32_t> bestSwap{0, 0};  // in, out
      for (const auto& [size, ins] : inactive) {
        for (const std::uint32_t in : ins) {
          for (const std::uint32_t out : active[size]) {
            Deactivate(out);
            Activate(in);
            const std::uint64_t after = Measure();
            if (after < best) {
              best = after;
              bestSwap = {in, out};
            }
            Deactivate(in);
            Activate(out);
          }
        }
      }
      if (best == bytes) {
        break;
      }
      const auto [in, out] = bestSwap;
      Deactivate(out);
      Activate(in);
      auto& outs = active[pool_[in].length];
      *std::find(outs.begin(), outs.end(), out) = in;
      auto& ins = inactive[pool_[in].length];
      *std::find(ins.begin(), ins.end(), in) = out;
      bytes = best;
    }
    Measure();
  }

  // A phrase that the encoding fitted for never uses would change a slot for
  // nothing: the slot keeps its text instead. Dropping every phrase that a
  // parse does not use leaves that parse, and so its size, as it is.
  void DropUnused() {
    ParseShortest();
    std::vector<bool> used(pool_.size(), false);
    if (request_.encoding == EncoderKind::kGreedy) {
      GreedySize(&used);
    } else {
      for (const Use& use : uses_) {
        used[use.candidate] = true;
      }
    }
    for (std::uint32_t id = 0; id < pool_.size(); ++id) {
      if (pool_[id].active && !used[id]) {
        Deactivate(id);
      }
    }
  }

  // The script's size in the encoding fitted for; the shortest parse is
  // always left in place for the estimates.
  std::uint64_t Measure() {
    const std::uint64_t shortest = ParseShortest();
    return request_.encoding == EncoderKind::kGreedy ? GreedySize() : shortest;
  }

  // What each active phrase's uses would cost more without it: each use's
  // neighbourhood parsed again without it, entered from the best costs up to
  // the sixteen positions in front of the use and left through the best costs
  // from the sixteen behind it, since every parse has a point in each. Only
  // phrases of `sizes` are weighed, when given.
  std::vector<std::uint64_t> Losses(const std::set<std::size_t>* sizes = nullptr) {
    // Each worker sums into its own losses, which are then added up: sums of
    // integers, the same whichever worker took which piece.
    workersLosses_.resize(workers_.Count());
    for (std::vector<std::uint64_t>& losses : workersLosses_) {
      losses.assign(pool_.size(), 0);
    }
    const std::size_t pieces = (usesInOrder_.size() + kUsesPerPiece - 1) / kUsesPerPiece;
    workers_.ForEachPiece(
        pieces,
        [&](std::size_t piece, std::size_t worker) {
          const std::size_t from = piece * kUsesPerPiece;
          const std::size_t to = std::min(from + kUsesPerPiece, usesInOrder_.size());
          std::vector<std::uint64_t>& losses = workersLosses_[worker];
          LocalCosts local{};
          // In the order of the text, so that the neighbourhoods are near in
          // memory.
          for (std::size_t k = from; k < to; ++k) {
            const Use& use = usesInOrder_[k];
            if (sizes == nullptr || sizes->contains(pool_[use.candidate].length)) {
              losses[use.candidate] += LossOfUse(use, local);
            }
          }
        },
        checkpoint_);
    std::vector<std::uint64_t> losses = std::move(workersLosses_[0]);
    for (std::size_t worker = 1; worker < workersLosses_.size(); ++worker) {
      for (std::size_t id = 0; id < losses.size(); ++id) {
        losses[id] += workersLosses_[worker][id];
      }
    }
    caller_.Worked(usesInOrder_.size());
    return losses;
  }

  // How many bytes more the parse would take without the phrase of `use` at
  // its place; `local` is room for the costs of its neighbourhood.
  std::uint64_t LossOfUse(const Use& use, LocalCosts& local) const {
    const Candidate& candidate = pool_[use.candidate];
    const std::uint32_t at = use.position;
    const std::size_t run = windows_.RunOf(at);
    const std::uint32_t runStart = windows_.RunStart(run);
    const std::uint32_t best = parse_.CostFrom(runStart);
    const std::uint32_t start =
        std::max<std::uint32_t>(runStart, at - std::min<std::uint32_t>(at, kLongestPhrase - 1));
    const std::uint32_t end = std::min<std::uint32_t>(windows_.RunEnd(run), at + kLongestPhrase);
    const std::uint32_t span = end - start;
    for (std::uint32_t step = 0; step <= span; ++step) {
      local[step] = start + step <= at ? parse_.CostTo(start + step) : kUnreached;
    }
    for (std::uint32_t step = 0; step < span; ++step) {
      const std::uint32_t cost = local[step];
      local[step + 1] = std::min(local[step + 1], cost + 1);
      for (std::uint32_t bits = parse_.PhrasesAt(start + step); bits != 0; bits &= bits - 1) {
        const std::uint32_t length = PhraseMaskParse::LengthOfBit(bits);
        // The phrase's own arcs are passed over, known by their windows.
        if (step + length <= span &&
            (length != candidate.length || windows_.RankOf(start + step) < candidate.first ||
             windows_.RankOf(start + step) >= candidate.last)) {
          local[step + length] = std::min(local[step + length], cost + 2);
        }
      }
    }
    std::uint32_t without = kUnreached;
    for (std::uint32_t point = at + 1; point <= end; ++point) {
      without = std::min(without, local[point - start] + parse_.CostFrom(point));
    }
    return without > best ? without - best : 0;
  }

  // Gain(candidate, false) of every pool member that `wanted` takes, 0 for
  // the others.
  std::vector<std::uint64_t> Gains(const std::function<bool(const Candidate&)>& wanted) {
    std::vector<std::uint64_t> gains(pool_.size(), 0);
    workers_.ForEachPiece(
        poolPieces_.size(),
        [&](std::size_t piece, std::size_t) {
          for (std::uint32_t id = poolPieces_[piece].first; id < poolPieces_[piece].second; ++id) {
            if (wanted(pool_[id])) {
              gains[id] = GainOf(pool_[id], false);
            }
          }
        },
        checkpoint_);
    caller_.Worked(pool_.size());
    return gains;
  }

  // What an inactive phrase would save on the present best parse, summed
  // over its occurrences; with `skipClaimed`, only where no swap of the round
  // has touched the text.
  std::uint64_t Gain(const Candidate& candidate, bool skipClaimed) {
    caller_.Worked(candidate.last - candidate.first);
    return GainOf(candidate, skipClaimed);
  }

  std::uint64_t GainOf(const Candidate& candidate, bool skipClaimed) const {
    std::uint64_t gain = 0;
    const auto& order = windows_.Order();
    for (std::uint32_t rank = candidate.first; rank < candidate.last; ++rank) {
      const std::uint32_t at = order[rank];
      if (skipClaimed &&
          std::any_of(claimed_.begin() + at, claimed_.begin() + at + candidate.length,
                      [](std::uint8_t c) { return c != 0; })) {
        continue;
      }
      const std::uint32_t best = parse_.CostFrom(windows_.RunStart(windows_.RunOf(at)));
      const std::uint32_t with = parse_.CostTo(at) + 2 + parse_.CostFrom(at + candidate.length);
      gain += with < best ? best - with : 0;
    }
    return gain;
  }

  void Claim(std::uint32_t from, std::uint32_t to) {
    std::fill(claimed_.begin() + from, claimed_.begin() + to, 1);
  }

  void ClaimOccurrences(const Candidate& candidate) {
    caller_.Worked(candidate.last - candidate.first);
    const std::uint32_t reach = static_cast<std::uint32_t>(candidate.length);
    for (std::uint32_t rank = candidate.first; rank < candidate.last; ++rank) {
      const std::uint32_t at = windows_.Order()[rank];
      Claim(at, at + reach);
    }
  }

  void ClaimUses(std::uint32_t id) {
    const auto first =
        std::lower_bound(uses_.begin(), uses_.end(), id,
                         [](const Use& use, std::uint32_t value) { return use.candidate < value; });
    for (auto use = first; use != uses_.end() && use->candidate == id; ++use) {
      Claim(use->position, use->position + pool_[id].length);
    }
  }

  // Actives of one size, weakest first.
  std::map<std::size_t, std::vector<std::uint32_t>> WeakestFirst(
      const std::vector<std::uint64_t>& losses) {
    caller_.Worked(pool_.size());
    std::map<std::size_t, std::vector<std::uint32_t>> bySize;
    for (std::uint32_t id = 0; id < pool_.size(); ++id) {
      if (pool_[id].active) {
        bySize[pool_[id].length].push_back(id);
      }
    }
    for (auto& [size, ids] : bySize) {
      std::sort(ids.begin(), ids.end(), [&](std::uint32_t a, std::uint32_t b) {
        return losses[a] != losses[b] ? losses[a] < losses[b] : a < b;
      });
    }
    return bySize;
  }

  // Returns the size reached, measured with the parse left in place.
  std::uint64_t Prune() {
    for (std::size_t round = 1;; ++round) {
      const std::uint64_t bytes = Measure();
      caller_.Report(FitProgress::Stage::kPruning, round, bytes);
      std::map<std::size_t, std::size_t> activeBySize;
      for (const Candidate& candidate : pool_) {
        activeBySize[candidate.length] += candidate.active ? 1 : 0;
      }
      std::set<std::size_t> crowded;
      for (const auto& [size, count] : activeBySize) {
        if (count > slotsBySize_[size].size()) {
          crowded.insert(size);
        }
      }
      const auto losses = Losses(&crowded);
      bool dropped = false;
      for (auto& [size, ids] : WeakestFirst(losses)) {
        const std::size_t slots = slotsBySize_[size].size();
        if (ids.size() <= slots) {
          continue;
        }
        const std::size_t excess = ids.size() - slots;
        const std::size_t drop = std::max<std::size_t>(1, excess / kDropDivisor);
        for (std::size_t k = 0; k < drop; ++k) {
          Deactivate(ids[k]);
        }
        dropped = true;
      }
      if (!dropped) {
        return bytes;
      }
    }
  }

  // Returns the size reached, measured with the parse left in place.
  std::uint64_t Swap() {
    std::size_t batch = kFirstBatch;
    std::uint64_t bytes = Measure();
    for (std::size_t round = 1; round <= kMostSwapRounds && batch > 0; ++round) {
      caller_.Report(FitProgress::Stage::kSwapping, round, bytes);
      const auto losses = Losses();
      auto weakest = WeakestFirst(losses);
      std::map<std::size_t, std::size_t> nextWeakest;
      struct Offer {
        std::uint64_t gain;
        std::uint32_t id;
      };
      const std::vector<std::uint64_t> gains = Gains([&](const Candidate& candidate) {
        return !candidate.active && !candidate.retired && weakest.contains(candidate.length);
      });
      std::vector<Offer> offers;
      for (std::uint32_t id = 0; id < pool_.size(); ++id) {
        if (gains[id] > 0) {
          offers.push_back({gains[id], id});
        }
      }
      std::sort(offers.begin(), offers.end(), [](const Offer& a, const Offer& b) {
        return a.gain != b.gain ? a.gain > b.gain : a.id < b.id;
      });
      std::fill(claimed_.begin(), claimed_.end(), 0);
      std::vector<std::pair<std::uint32_t, std::uint32_t>> swaps;  // in, out
      for (const Offer& offer : offers) {
        if (swaps.size() == batch) {
          break;
        }
        const Candidate& candidate = pool_[offer.id];
        const auto& ids = weakest[candidate.length];
        std::size_t& next = nextWeakest[candidate.length];
        if (next == ids.size()) {
          continue;
        }
        const std::uint32_t out = ids[next];
        if (offer.gain <= losses[out] || Gain(candidate, true) <= losses[out]) {
          continue;
        }
        ++next;
        ClaimOccurrences(candidate);
        ClaimUses(out);
        swaps.push_back({offer.id, out});
      }
      if (swaps.empty()) {
        return bytes;
      }
      for (const auto& [in, out] : swaps) {
        Deactivate(out);
        Activate(in);
      }
      const std::uint64_t after = Measure();
      if (after < bytes) {
        bytes = after;
        continue;
      }
      for (const auto& [in, out] : swaps) {
        Deactivate(in);
        Activate(out);
      }
      bytes = Measure();
      batch = swaps.size() / 2;
    }
    return bytes;
  }

  gametext::CompressionTable ProposedTable() const {
    gametext::CompressionTable table = request_.table;
    for (const auto& [size, slots] : slotsBySize_) {
      std::vector<std::string> chosen;
      for (const Candidate& candidate : pool_) {
        if (candidate.active && candidate.length == size) {
          chosen.emplace_back(TextOf(candidate));
        }
      }
      std::sort(chosen.begin(), chosen.end());
      // A slot that already holds a chosen phrase keeps it, so that fewer
      // entries change.
      std::vector<std::size_t> open;
      for (const std::size_t index : slots) {
        const auto found = std::find(chosen.begin(), chosen.end(), table[index]);
        if (found != chosen.end()) {
          chosen.erase(found);
        } else {
          open.push_back(index);
        }
      }
      for (std::size_t k = 0; k < open.size() && k < chosen.size(); ++k) {
        table[open[k]] = chosen[k];
        table.holdsUnreadableByte[open[k]] = false;
      }
    }
    return table;
  }

  const FitRequest& request_;
  CallerHooks& caller_;
  FitWorkers& workers_;
  const std::function<void()> checkpoint_;
  ScriptWindows windows_;
  std::set<std::size_t> isFree_;
  std::map<std::size_t, std::vector<std::size_t>> slotsBySize_;
  std::set<std::string> keptTexts_;
  std::vector<Candidate> pool_;
  std::map<std::size_t, std::vector<std::uint32_t>> poolByLength_;
  PhraseMaskParse parse_;
  std::vector<std::uint8_t> claimed_;
  std::vector<Use> uses_;
  std::vector<Use> usesInOrder_;
  // The pieces the passes are cut into, and what each piece or worker gives.
  std::vector<std::pair<std::size_t, std::size_t>> runPieces_;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> poolPieces_;
  std::vector<std::vector<Use>> piecesUses_;
  std::vector<std::uint64_t> piecesBytes_;
  std::vector<std::vector<std::uint64_t>> workersLosses_;
  std::optional<gametext::CompressionTable> quickTable_;
  std::vector<std::uint32_t> runCosts_;
};

std::uint64_t SizeWith(const Dictionary& dictionary, const std::vector<std::string>& runs,
                       EncoderKind kind, CallerHooks& caller) {
  const auto encoder = MakeEncoder(kind, dictionary.Index());
  std::uint64_t total = 0;
  Settled settled;
  for (const std::string& run : runs) {
    encoder->Reset();
    encoder->Feed(run, settled);
    encoder->Finish(settled);
    total += encoder->ByteCount();
    settled.codes.clear();
    settled.text.clear();
    caller.Worked(run.size());
  }
  return total;
}

// Both encodings with one dictionary: building it costs more than encoding a
// short script.
ScriptSizes SizesWith(const std::vector<std::string>& runs, const gametext::CompressionTable& table,
                      CallerHooks& caller) {
  const Dictionary dictionary(table);
  caller.StopIfCancelled();
  return {SizeWith(dictionary, runs, EncoderKind::kShortest, caller),
          SizeWith(dictionary, runs, EncoderKind::kGreedy, caller)};
}

}  // namespace

std::uint64_t EncodedRunsSize(const std::vector<std::string>& runs,
                              const gametext::CompressionTable& table, EncoderKind kind) {
  CallerHooks noHooks({}, {});
  return SizeWith(Dictionary(table), runs, kind, noHooks);
}

FitResult FitDictionary(const FitRequest& request,
                        const std::function<void(const FitProgress&)>& progress) {
  return std::get<FitResult>(FitDictionaryUnlessCancelled(request, {}, progress));
}

std::variant<FitResult, FitCancelled> FitDictionaryUnlessCancelled(
    const FitRequest& request, const std::function<bool()>& isCancelled,
    const std::function<void(const FitProgress&)>& progress) {
  CallerHooks caller(isCancelled, progress);
  FitWorkers workers(request.threads);
  try {
    caller.StopIfCancelled();
    caller.Report(FitProgress::Stage::kIndexing, 0, 0);
    FitResult result;
    Search search(request, caller, workers);
    result.table = search.Run();
    caller.Report(FitProgress::Stage::kMeasuring, 1, 0);
    result.before = SizesWith(request.runs, request.table, caller);
    result.after = SizesWith(request.runs, result.table, caller);
    const bool greedy = request.encoding == EncoderKind::kGreedy;
    const auto fitted = [greedy](const ScriptSizes& sizes) {
      return greedy ? sizes.greedy : sizes.shortest;
    };
    // The longer search is measured by its own estimates; the real encoders
    // decide, and a tie keeps the proposal that came first.
    if (const auto& quick = search.QuickTable()) {
      const ScriptSizes quickSizes = SizesWith(request.runs, *quick, caller);
      if (fitted(quickSizes) <= fitted(result.after)) {
        result.table = *quick;
        result.after = quickSizes;
      }
    }
    // A script the image's dictionary already serves better keeps it.
    if (fitted(result.after) > fitted(result.before)) {
      result.table = request.table;
      result.after = result.before;
    }
    return result;
  } catch (const Cancelled&) {
    return FitCancelled{};
  }
}

}  // namespace compressor
