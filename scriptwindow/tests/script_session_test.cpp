// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptwindow/script_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <variant>

#include "gametext/tests/support/smc_image_builder.h"
#include "gametext/tests/support/temporary_folder.h"
#include "scriptjobs/image_dictionary.h"
#include "scriptjobs/tests/spill_failing_encoders.h"
#include "scriptwindow/script_window_words.h"

namespace scriptwindow {
namespace {

using compressor::FitRequest;
using compressor::FitResult;

// Plain text in two lines without control codes, so there is something to fit and no code bytes to
// add to the sizes.
const std::string kScript =
    "Would you like to save your game?\nThe town of Onett is quiet tonight.\n";

// A fit of its own: the first two free slots take texts a test can tell,
// each exactly its slot's size, and every call's kept entries are seen.
struct FakeFit {
  // The function made below holds this same vector, not a copy. A test can therefore read what the
  // fit noted on its own thread, and the function stays valid after the FakeFit that made it is
  // gone. Read it after the fit has been collected, not while it runs.
  std::shared_ptr<std::vector<std::size_t>> firstSlots =
      std::make_shared<std::vector<std::size_t>>();

  scriptjobs::BackgroundFit::Fit Function() const {
    auto slots = firstSlots;
    return
        [slots](
            const FitRequest& request, const std::function<bool()>&,
            const std::function<void(const compressor::FitProgress&)>&) -> scriptjobs::FitOutcome {
          FitResult result{request.table, {100, 110}, {80, 90}};
          // Cleared on each call, so the vector tells about the latest fit. A test that needs an
          // earlier one has to copy it first.
          slots->clear();
          // The second bound covers a request with one free slot or none, which then gets fewer
          // changes.
          for (std::size_t at = 0; at < 2 && at < request.freeSlots.size(); ++at) {
            const compressor::FitSlot& slot = request.freeSlots[at];
            // Slots of 4 and 3 bytes get "aaaa" and "bbb". Filling each slot exactly keeps the
            // table valid for the sizes the request allows.
            result.table[slot.index] = std::string(slot.size, static_cast<char>('a' + at));
            slots->push_back(slot.index);
          }
          return result;
        };
  }
};

struct Fixture {
  testsupport::TemporaryFolder folder;
  std::filesystem::path image = testsupport::SmcImageBuilder().WriteTo(folder / "game.smc");

  // Reads the image file anew on each call, so the result is independent of what a session has
  // done with its own dictionary. std::get throws if the file could not be read.
  compressor::RomDictionary Dictionary() const {
    return std::get<scriptjobs::ImageDictionaryRead>(scriptjobs::ReadImageDictionary(image, false))
        .dictionary;
  }
};

// Waits for the background fit and hands its ending back through the parameter. Collecting is what
// brings the result into the session, so Fit() must not be read for the new result before this
// returns.
void WaitAndCollect(ScriptSession& session, FitEnding& ending) {
  // There is no time limit. A test whose fit waits on a flag must release it before it calls this.
  while (!session.FitHasEnded()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ending = session.CollectFit();
}

// The fixture's image and a script opened, counted and fitted once.
void OpenCountAndFit(const Fixture& fixture, ScriptSession& session, FitEnding& ending) {
  // The image comes first, since counting and fitting need its dictionary. The ASSERT macros
  // return from this helper alone, so a test goes on after a failure here.
  session.OpenImage(fixture.image, false, fixture.Dictionary());
  session.OpenScripts({{"a.txt", kScript}});
  // CountUsage and StartFit return an empty optional when all went well and the failure otherwise,
  // so false is the good answer.
  ASSERT_FALSE(session.CountUsage());
  ASSERT_FALSE(session.StartFit(false));
  WaitAndCollect(session, ending);
  ASSERT_TRUE(std::holds_alternative<FitShown>(ending));
}

// Walks one session through its states and compares the whole set of commands each time, so a flag
// wrongly on or off is found even if the step does not mention it. Each expected set is built from
// an earlier one, which shows what the step adds.
TEST(ScriptSession, CommandsFollowWhatIsOpenAndWhatIsRunning) {
  Fixture fixture;
  FakeFit fake;
  ScriptSession session(fake.Function());
  CommandStates nothing;
  nothing.openFiles = nothing.changeSettings = nothing.chooseCodes = nothing.chooseCopy = true;
  EXPECT_EQ(session.Commands(), nothing);

  session.OpenScripts({{"a.txt", kScript}});
  EXPECT_EQ(session.Commands(), nothing) << "no image, no dictionary to count or fit with";

  session.OpenImage(fixture.image, false, fixture.Dictionary());
  CommandStates ready = nothing;
  ready.fit = ready.saveCompressed = true;
  EXPECT_EQ(session.Commands(), ready);

  FitEnding ending;
  ASSERT_FALSE(session.StartFit(false));
  // Built from an empty set: while a fit runs, even opening files and changing settings are off.
  // The fake may already be done on its thread, so this relies on the session counting as fitting
  // until the result is collected.
  CommandStates fitting;
  fitting.cancel = true;
  EXPECT_EQ(session.Commands(), fitting);
  WaitAndCollect(session, ending);
  ASSERT_TRUE(std::holds_alternative<FitShown>(ending));

  CommandStates shown = ready;
  shown.fitAgain = shown.searchLonger = shown.apply = shown.saveProposal = true;
  EXPECT_EQ(session.Commands(), shown);

  // A tick asks for another fit before Apply; unticked, Apply is back.
  const std::size_t first = session.Fit()->proposal.begin()->first;
  // Ticking an entry asks to keep the image's text for it. The shown proposal still changes that
  // entry, so it no longer says what the user wants, and Apply goes off.
  session.Keep(first, true);
  CommandStates ticked = shown;
  ticked.apply = false;
  EXPECT_EQ(session.Commands(), ticked);
  session.Keep(first, false);
  EXPECT_EQ(session.Commands(), shown);

  // Any change of files or settings drops the fit made for the old ones.
  session.Keep(first, true);
  // The entry was ticked again just before, so this shows that the ticks go together with the fit.
  // Image and script stay open, which is why the commands return to the ready set.
  session.ChangeSettings({false, compressor::EncoderKind::kGreedy});
  EXPECT_FALSE(session.Fit().has_value());
  EXPECT_TRUE(session.Ticked().empty());
  EXPECT_EQ(session.Commands(), ready);

  // An image that cannot be read again closes it.
  session.ReplaceDictionary(std::nullopt);
  // The script is still open, but without a dictionary it gives the same commands as before the
  // image was opened.
  EXPECT_FALSE(session.Image().has_value());
  EXPECT_EQ(session.Commands(), nothing);
}

TEST(ScriptSession, FitAgainKeepsWhatTheLastFitKeptAndWhatIsTicked) {
  Fixture fixture;
  FakeFit fake;
  ScriptSession session(fake.Function());
  FitEnding ending;
  OpenCountAndFit(fixture, session, ending);
  // Copied here because the next fit overwrites the shared vector.
  const std::vector<std::size_t> firstFit = *fake.firstSlots;
  ASSERT_EQ(firstFit.size(), 2U);
  EXPECT_TRUE(session.Fit()->kept.empty());

  // Only entries of the proposal can be ticked.
  session.Keep(firstFit[0], true);
  // Entry 3 is not among the two the fit changed, so the tick is ignored and the set below holds
  // one entry.
  session.Keep(3, true);
  EXPECT_EQ(session.Ticked(), std::set<std::size_t>{firstFit[0]});

  // True asks for a fit that keeps entries; false, as in the helper, starts afresh with none kept.
  ASSERT_FALSE(session.StartFit(true));
  WaitAndCollect(session, ending);
  EXPECT_EQ(session.Fit()->kept, std::set<std::size_t>{firstFit[0]});
  // A kept entry is no longer free, so the fake's first two slots move on. If the free slots were
  // 1, 2 and 3, keeping 1 would make it change 2 and 3.
  EXPECT_NE(fake.firstSlots->front(), firstFit[0]);
  EXPECT_TRUE(session.Ticked().empty());

  session.Keep(fake.firstSlots->front(), true);
  // Read before the next fit starts, since that fit clears the vector.
  const std::size_t secondKept = fake.firstSlots->front();
  ASSERT_FALSE(session.StartFit(true));
  WaitAndCollect(session, ending);
  // Kept entries add up from fit to fit: the one kept before stays although its tick was cleared
  // when the second fit came in.
  EXPECT_EQ(session.Fit()->kept, (std::set<std::size_t>{firstFit[0], secondKept}));
  EXPECT_NE(session.Fit()->summary.size(), 0U);
}

// A fit that notes every request. A default fit runs as FakeFit's; the
// longer search gives the first two free slots new texts too, its sizes
// being those of a search from a proposal, or waits for its cancel when held.
struct NotingFit {
  // The notes sit behind a shared pointer because the session holds a copy of the function, and
  // that copy has to write where the test reads. The flag is atomic so it can be changed while the
  // fit's thread loops on it; the requests are a plain vector and are read once a fit has been
  // collected.
  struct Noted {
    std::vector<FitRequest> requests;
    std::atomic<bool> holdLongerSearch{false};
  };
  std::shared_ptr<Noted> noted = std::make_shared<Noted>();

  scriptjobs::BackgroundFit::Fit Function() const {
    return [noted = noted, fake = FakeFit().Function()](
               const FitRequest& request, const std::function<bool()>& cancelled,
               const std::function<void(const compressor::FitProgress&)>& progress)
               -> scriptjobs::FitOutcome {
      // Noted before the two kinds of fit part ways, so front() is the first request of a session
      // and back() the latest, whichever kind it was.
      noted->requests.push_back(request);
      if (!request.thorough) {
        return fake(request, cancelled, progress);
      }
      // With the flag set, the search can end by its cancel. This lets a test look at a session
      // that is certain to be searching still.
      while (noted->holdLongerSearch) {
        if (cancelled()) {
          return compressor::FitCancelled{};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      // The sizes before are 80 and 90, which are the fake fit's sizes after, because this search
      // starts from the proposal. The session is expected to report 100 and 110 in their place.
      FitResult result{request.table, {80, 90}, {70, 85}};
      for (std::size_t at = 0; at < 2 && at < request.freeSlots.size(); ++at) {
        const compressor::FitSlot& slot = request.freeSlots[at];
        // The letters x and y differ from the a and b of the fake fit, so a test can tell which of
        // the two set an entry.
        result.table[slot.index] = std::string(slot.size, static_cast<char>('x' + at));
      }
      return result;
    };
  }
};

std::vector<std::size_t> SlotIndexes(const FitRequest& request) {
  std::vector<std::size_t> indexes;
  for (const compressor::FitSlot& slot : request.freeSlots) {
    indexes.push_back(slot.index);
  }
  return indexes;
}

// The longer search starts from the proposal shown and keeps what Fit again
// would keep: the entries the shown fit kept and those ticked in it, with the
// image's texts; the rest of the free entries start from the proposal's.
TEST(ScriptSession, TheLongerSearchStartsFromTheShownProposalKeepingTheKeptEntries) {
  // The cases cover the two sources of kept entries, alone and together. In the last, if the free
  // slots are 1, 2 and 3, the first fit changes 1 and 2, Fit again keeps 1 and changes 2 and 3,
  // and ticking 2 makes the search keep 1 and 2 while 3 starts from its proposed text.
  const struct {
    const char* name;
    bool fitAgainFirst;  // a Fit again with the first entry ticked comes before
    bool tickFirst;      // the first entry of the shown proposal is ticked
  } cases[] = {
      {"nothing kept", false, false},
      {"an entry ticked", false, true},
      {"an entry kept by the fit shown", true, false},
      {"an entry kept by the fit shown and another ticked", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture fixture;
    NotingFit fit;
    ScriptSession session(fit.Function());
    FitEnding ending;
    OpenCountAndFit(fixture, session, ending);
    // The first fit keeps nothing, so its free slots are the full list from which the kept ones
    // are taken below.
    const std::vector<std::size_t> allFree = SlotIndexes(fit.noted->requests.back());
    if (c.fitAgainFirst) {
      session.Keep(session.Fit()->proposal.begin()->first, true);
      ASSERT_FALSE(session.StartFit(true));
      WaitAndCollect(session, ending);
      ASSERT_TRUE(std::holds_alternative<FitShown>(ending));
    }
    // The expected set is worked out before the search starts, because a finished search clears
    // the ticks.
    std::set<std::size_t> kept = session.Fit()->kept;
    if (c.tickFirst) {
      session.Keep(session.Fit()->proposal.begin()->first, true);
      kept.insert(session.Fit()->proposal.begin()->first);
    }
    // A copy, since the search's result takes the place of this fit in the session.
    const FinishedFit shown = *session.Fit();

    ASSERT_TRUE(session.Commands().searchLonger);
    ASSERT_FALSE(session.StartLongerSearch());
    WaitAndCollect(session, ending);
    ASSERT_TRUE(std::holds_alternative<FitShown>(ending));

    const FitRequest& request = fit.noted->requests.back();
    EXPECT_TRUE(request.thorough);
    // The search has to work on the same text as the first fit; just the table and the free slots
    // may differ.
    EXPECT_EQ(request.runs, fit.noted->requests.front().runs);
    std::vector<std::size_t> free;
    // Filtering keeps the order of the full list, so the comparison also demands that the free
    // slots stay in order.
    std::copy_if(allFree.begin(), allFree.end(), std::back_inserter(free),
                 [&](std::size_t index) { return !kept.contains(index); });
    EXPECT_EQ(SlotIndexes(request), free);
    // Most of the start is the proposal, but each kept entry goes back to the text seen in the
    // image. An entry ticked while it reads "aaaa" in the proposal must not enter the search as
    // "aaaa".
    gametext::CompressionTable start = shown.result.table;
    for (const std::size_t index : kept) {
      start[index] = shown.seen[index];
    }
    EXPECT_EQ(request.table, start) << "the proposal, the kept entries as in the image";

    // What it gives replaces the proposal, as a fit's result would, still
    // measured against the image's dictionary.
    const FinishedFit& longer = *session.Fit();
    EXPECT_EQ(longer.seen, shown.seen);
    EXPECT_EQ(longer.kept, kept);
    EXPECT_TRUE(session.Ticked().empty());
    // The length is taken from the entry itself, so this checks that the first free entry consists
    // of x alone, whatever its slot's size.
    EXPECT_EQ(longer.result.table[free[0]], std::string(longer.result.table[free[0]].size(), 'x'));
    // The proposal is the difference from the image's dictionary, not from the proposal the search
    // began with. A change made by the first fit and left alone by the search still belongs to it.
    EXPECT_EQ(longer.proposal, scriptjobs::ChangedEntries(shown.seen, longer.result.table));
    for (const std::size_t index : kept) {
      EXPECT_FALSE(longer.proposal.contains(index)) << index;
    }
    // The fit function said 80 and 90. The session must put back the sizes with the image's
    // dictionary, or the saving shown would leave out what the first fit gained.
    EXPECT_EQ(longer.result.before, (compressor::ScriptSizes{100, 110}));
    EXPECT_EQ(longer.result.after, (compressor::ScriptSizes{70, 85}));
    ASSERT_GE(longer.summary.size(), 2u);
    EXPECT_EQ(longer.summary[1],
              "Fewest bytes: 100 bytes with the image's dictionary, 70 with "
              "the proposal.");
    // The space before the number makes it match as a whole, so 2 is not found at the end of 12.
    // Kept entries do not count as free.
    EXPECT_TRUE(longer.summary[0].ends_with(" " + std::to_string(longer.proposal.size()) + " of " +
                                            std::to_string(free.size()) + " free entries change."))
        << longer.summary[0];
    EXPECT_EQ(longer.usageAfter.rows.size(), shown.usageAfter.rows.size());
  }
}

TEST(ScriptSession, ACancelledLongerSearchLeavesTheShownProposal) {
  Fixture fixture;
  NotingFit fit;
  ScriptSession session(fit.Function());
  FitEnding ending;
  OpenCountAndFit(fixture, session, ending);
  const std::size_t ticked = session.Fit()->proposal.begin()->first;
  session.Keep(ticked, true);
  const FinishedFit shown = *session.Fit();
  const CommandStates before = session.Commands();

  // Set before the search starts, so that it cannot finish while the checks below look at it.
  fit.noted->holdLongerSearch = true;
  ASSERT_FALSE(session.StartLongerSearch());
  EXPECT_TRUE(session.IsFitting());
  CommandStates searching;
  searching.cancel = true;
  EXPECT_EQ(session.Commands(), searching);
  ASSERT_EQ(session.Fit()->result.table, shown.result.table) << "shown while it searches";
  // No collecting follows: once the cancel returns, the session must already be out of its fitting
  // state.
  session.CancelFit();

  EXPECT_FALSE(session.IsFitting());
  EXPECT_EQ(session.Fit()->result.table, shown.result.table);
  EXPECT_EQ(session.Fit()->proposal, shown.proposal);
  EXPECT_EQ(session.Fit()->summary, shown.summary);
  EXPECT_EQ(session.Fit()->kept, shown.kept);
  // A finished search clears the ticks, but a cancelled one must leave them, so the user can go on
  // from where they were.
  EXPECT_EQ(session.Ticked(), std::set<std::size_t>{ticked});
  EXPECT_EQ(session.Commands(), before);
}

TEST(ScriptSession, NoLongerSearchWithoutAShownFit) {
  Fixture fixture;
  NotingFit fit;
  ScriptSession session(fit.Function());
  session.OpenImage(fixture.image, false, fixture.Dictionary());
  session.OpenScripts({{"a.txt", kScript}});
  EXPECT_FALSE(session.Commands().searchLonger);
  // The empty optional means no failure, and it comes back here although nothing was started. That
  // is why the next two checks ask whether a fit runs and whether the function was called.
  EXPECT_FALSE(session.StartLongerSearch());
  EXPECT_FALSE(session.IsFitting());
  EXPECT_TRUE(fit.noted->requests.empty());
}

// With the real fit: what the longer search gives in place of the shown
// proposal is never larger in the encoding fitted for.
TEST(ScriptSession, TheLongerSearchIsNeverLargerThanTheShownProposal) {
  // Both encodings are tried, because the search promises its result for the one fitted for.
  for (const auto encoding :
       {compressor::EncoderKind::kShortest, compressor::EncoderKind::kGreedy}) {
    SCOPED_TRACE(encoding == compressor::EncoderKind::kShortest ? "fewest bytes" : "greedy");
    Fixture fixture;
    ScriptSession session;
    session.OpenImage(fixture.image, false, fixture.Dictionary());
    std::string script;
    for (int line = 0; line < 60; ++line) {
      script += "Would you like to save your game, Ness? The town of Onett " +
                std::to_string(line % 7) + " is quiet tonight.\n";
    }
    session.OpenScripts({{"a.txt", script}});
    // The settings are changed before the fit, since a change afterwards would drop it.
    session.ChangeSettings({true, encoding});
    FitEnding ending;
    ASSERT_FALSE(session.StartFit(false));
    WaitAndCollect(session, ending);
    ASSERT_TRUE(std::holds_alternative<FitShown>(ending));
    const FinishedFit shown = *session.Fit();
    ASSERT_FALSE(session.StartLongerSearch());
    WaitAndCollect(session, ending);
    ASSERT_TRUE(std::holds_alternative<FitShown>(ending));
    const FinishedFit& longer = *session.Fit();
    // Both results are measured against the image's dictionary, so their sizes before must agree;
    // otherwise comparing the sizes after would mean little.
    EXPECT_EQ(longer.result.before, shown.result.before);
    // Picks the size that counts for this encoding. The other one may grow, and the test does not
    // object.
    const auto fitted = [encoding](const compressor::ScriptSizes& sizes) {
      return encoding == compressor::EncoderKind::kShortest ? sizes.shortest : sizes.greedy;
    };
    EXPECT_LE(fitted(longer.result.after), fitted(shown.result.after));
  }
}

TEST(ScriptSession, ProposalRowsFindTheirSavingsByEntry) {
  Fixture fixture;
  FakeFit fake;
  ScriptSession session(fake.Function());
  FitEnding ending;
  OpenCountAndFit(fixture, session, ending);
  const std::vector<ProposalRow> rows = session.Proposal();
  ASSERT_EQ(rows.size(), session.Fit()->proposal.size());
  for (const ProposalRow& row : rows) {
    // The old text is checked against the image read from disk again, and the new text against the
    // fitted table, both by the row's entry number.
    EXPECT_EQ(row.oldText, fixture.Dictionary().table[row.index]);
    EXPECT_EQ(row.newText, session.Fit()->result.table[row.index]);
    // Usage rows need not stand in the order of the proposal's rows, so they are matched by entry.
    // Old savings come from the count with the image's dictionary, new ones from the count made
    // with the proposal.
    for (const auto& usage : session.Usage()->rows) {
      if (usage.index == row.index) {
        EXPECT_EQ(row.oldSaves, usage.saved);
      }
    }
    for (const auto& usage : session.Fit()->usageAfter.rows) {
      if (usage.index == row.index) {
        EXPECT_EQ(row.newSaves, usage.saved);
      }
    }
  }
}

TEST(ScriptSession, AFitEndsAsAFailureACancelOrATemporaryFilesFailure) {
  Fixture fixture;
  // The encoders share this flag with the test, which can thus make their temporary files fail
  // from a chosen moment on.
  auto spillFails = std::make_shared<bool>(false);
  const compressor::EncoderFactory encoders = scriptjobs::EncodersWhoseSpillFails(spillFails);
  const std::string longLine(2000, 'a');
  const struct {
    const char* name;
    scriptjobs::BackgroundFit::Fit fit;
    bool spillFails;
  } cases[] = {
      {"the fit throws",
       [](const FitRequest&, const auto&, const auto&) -> scriptjobs::FitOutcome {
         throw std::runtime_error("out of luck");
       },
       false},
      {"the fit cancels itself",
       [](const FitRequest&, const auto&, const auto&) -> scriptjobs::FitOutcome {
         return compressor::FitCancelled{};
       },
       false},
      {"counting after the fit needs a temporary file that fails", FakeFit().Function(), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptSession session(c.fit, encoders);
    session.OpenImage(fixture.image, false, fixture.Dictionary());
    session.OpenScripts({{"a.txt", kScript + longLine + "\n"}});
    *spillFails = false;
    // The flag is put back to false first, because the end of each turn leaves it true. This count
    // has to succeed so that there is a usage which could be lost.
    ASSERT_FALSE(session.CountUsage());
    // The flag is raised after this call and before the result is collected. The fit itself runs
    // well in the last case, and the failure meets the count that follows it.
    ASSERT_FALSE(session.StartFit(false));
    *spillFails = c.spillFails;
    FitEnding ending;
    WaitAndCollect(session, ending);
    EXPECT_FALSE(session.Fit().has_value());
    EXPECT_FALSE(session.IsFitting());
    // However the fit ends, the count made before it is still good and must remain.
    EXPECT_TRUE(session.Usage().has_value());
    // Each ending is checked for what it carries: the exception's own text, the error number of
    // the failed temporary file, or nothing for a cancel.
    if (const auto* failed = std::get_if<FitFailed>(&ending)) {
      EXPECT_EQ(failed->what, "out of luck");
    } else if (const auto* temporary = std::get_if<scriptjobs::TemporaryFileFailed>(&ending)) {
      EXPECT_EQ(temporary->error.Number(), ENOSPC);
    } else {
      EXPECT_TRUE(std::holds_alternative<FitCancelledOnItsWay>(ending));
    }
    // The usage itself is a temporary file's failure now, and there is none.
    *spillFails = true;
    // A failed count returns its failure and also drops the earlier usage, so old figures are not
    // shown as if they were new.
    EXPECT_TRUE(session.CountUsage().has_value());
    EXPECT_FALSE(session.Usage().has_value());
  }
}

// One module: two runs of text and a code of entry 1 already written.
std::vector<scriptjobs::LoadedCcsModule> OneModule() {
  // The quoted parts are the two text strings the summary counts later. The [15 01] is two bytes
  // of code, the figure the progress test expects for this module. std::get throws if the source
  // does not parse.
  auto module = compressor::ParseCcsModule(
      "l:\n  \"@Would you like to save[15 01]\" next\n"
      "  \"@The town is quiet tonight.\" end\n");
  return {{{"shop.ccs", "shop.ccs"}, std::get<compressor::CcsModule>(std::move(module))}};
}

TEST(ScriptSession, ModulesAreCountedAndFittedAsTheCommandLineDoesThem) {
  Fixture fixture;
  auto freeSlots = std::make_shared<std::vector<std::size_t>>();
  const scriptjobs::BackgroundFit::Fit fit =
      [freeSlots, fake = FakeFit().Function()](
          const FitRequest& request, const std::function<bool()>& cancelled,
          const std::function<void(const compressor::FitProgress&)>& progress) {
        // Notes the free slots of the request before the fake fit runs, so the test can see which
        // entries the session held back.
        for (const compressor::FitSlot& slot : request.freeSlots) {
          freeSlots->push_back(slot.index);
        }
        return fake(request, cancelled, progress);
      };
  ScriptSession session(fit);
  session.OpenImage(fixture.image, false, fixture.Dictionary());
  session.OpenScripts({{"a.txt", kScript}});
  const auto modules = OneModule();
  session.OpenModules(modules);
  EXPECT_TRUE(session.Text().Visit([](const auto& scripts) { return scripts.empty(); },
                                   [](const auto& held) { return held.size() == 1; }))
      << "modules take the scripts' place";
  EXPECT_FALSE(session.Commands().chooseCodes) << "a module's groups are always codes";
  EXPECT_TRUE(session.Commands().fit);

  ASSERT_FALSE(session.CountUsage());
  // The same modules are counted directly, without a session, with the image's dictionary and the
  // session's encoding. The session's figures must equal these, not numbers written into the test.
  const auto counted = scriptjobs::ScriptSource::HeldModules(modules).Usage(
      compressor::Dictionary(fixture.Dictionary().table), session.Settings().encoding, true);
  const auto& expected = std::get<scriptjobs::ScriptUsage>(counted);
  ASSERT_TRUE(session.Usage()->modules.has_value());
  EXPECT_EQ(session.Usage()->modules->modules, 1u);
  EXPECT_EQ(session.Usage()->figures, expected.figures);
  // Entry 1 has a row because the module already holds its code, so it has at least one use. at()
  // throws if there are no rows.
  EXPECT_EQ(session.Usage()->rows.at(0).index, 1u);
  EXPECT_EQ(session.Usage()->rows.at(0).uses, expected.rows.at(0).uses);
  EXPECT_GE(session.Usage()->rows.at(0).uses, 1u);

  ASSERT_FALSE(session.StartFit(false));
  FitEnding ending;
  WaitAndCollect(session, ending);
  ASSERT_TRUE(std::holds_alternative<FitShown>(ending));
  // The module already contains the code of entry 1. A new text for that entry would change what
  // this code prints, so it must not be offered as free.
  EXPECT_EQ(std::count(freeSlots->begin(), freeSlots->end(), 1u), 0) << "entry 1 is kept";
  // Without this, an empty list would pass the check above.
  EXPECT_FALSE(freeSlots->empty());
  EXPECT_EQ(session.Fit()->summary.front().rfind("Fitted to 1 modules, 2 text strings (", 0), 0u)
      << session.Fit()->summary.front();

  // Scripts now replace the modules in turn. The module figures and the fit made for them have to
  // go, and choosing codes becomes possible again.
  session.OpenScripts({{"a.txt", kScript}});
  EXPECT_TRUE(session.Text().Visit([](const auto& scripts) { return scripts.size() == 1; },
                                   [](const auto&) { return false; }));
  ASSERT_FALSE(session.CountUsage());
  EXPECT_FALSE(session.Usage()->modules.has_value());
  EXPECT_FALSE(session.Fit().has_value());
  EXPECT_TRUE(session.Commands().chooseCodes);
}

// The progress counts what the summary counts beside the fitted text (a
// script's control codes, the modules' code bytes), so that a fit that ends
// where its progress last stood reads so: the last size shown is the size
// with the proposal.
TEST(ScriptSession, TheProgressCountsTheBytesTheSummaryCounts) {
  Fixture fixture;
  const struct {
    const char* name;
    std::function<void(ScriptSession&)> open;
    std::uint64_t codeBytes;
  } cases[] = {
      {"a script with control codes",
       [](ScriptSession& session) {
         // The code bytes are [03] with 1, [1C 02 01] with 3 and [00] with 1, which gives the 5
         // below.
         session.OpenScripts({{"a.txt", "Would you like[03] to save?[1C 02 01]\nThe town.[00]\n"}});
       },
       5},
      {"a module", [](ScriptSession& session) { session.OpenModules(OneModule()); }, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Holds the fit after its progress report, so the session can be asked for the progress line
    // while the fit is certainly running.
    auto release = std::make_shared<std::atomic<bool>>(false);
    const scriptjobs::BackgroundFit::Fit fit =
        [release, fake = FakeFit().Function()](
            const FitRequest& request, const std::function<bool()>& cancelled,
            const std::function<void(const compressor::FitProgress&)>& progress) {
          // Where the fake fit ends: 80 bytes of text with the proposal.
          progress({compressor::FitProgress::Stage::kSwapping, 5, 80});
          while (!*release) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
          }
          return fake(request, cancelled, progress);
        };
    ScriptSession session(fit);
    session.OpenImage(fixture.image, false, fixture.Dictionary());
    c.open(session);
    ASSERT_FALSE(session.StartFit(false));
    // The report comes from the fit's thread, so it may not be there yet when StartFit returns.
    while (!session.Progress()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // For the script this is 80 + 5 = 85, for the module 80 + 2 = 82. The same string is then
    // looked for in the progress line and in the summary.
    const std::string total = std::to_string(80 + c.codeBytes);
    EXPECT_EQ(FitProgressLine(*session.Progress(), session.FitCodeBytes()),
              "Fitting: swapping phrases, round 5, " + total + " bytes");
    *release = true;
    FitEnding ending;
    WaitAndCollect(session, ending);
    ASSERT_TRUE(std::holds_alternative<FitShown>(ending));
    const std::vector<std::string>& summary = session.Fit()->summary;
    ASSERT_GE(summary.size(), 2u);
    // The summary's second line holds the sizes; its end is compared, since the size before the
    // proposal does not matter here.
    EXPECT_TRUE(summary[1].ends_with(", " + total + " with the proposal.")) << summary[1];
    EXPECT_EQ(session.FitCodeBytes(), 0u) << "no fit runs";
  }
}

TEST(ScriptSession, AScriptWithoutTextStartsNoFit) {
  Fixture fixture;
  ScriptSession session(FakeFit().Function());
  session.OpenImage(fixture.image, false, fixture.Dictionary());
  session.OpenScripts({{"codes.txt", "[03][00]\n"}});
  // Two control codes and no text leave nothing to fit. The returned value is the reason, and no
  // background fit may be left running behind it.
  const auto noText = session.StartFit(false);
  ASSERT_TRUE(noText.has_value());
  EXPECT_FALSE(session.IsFitting());
}

}  // namespace
}  // namespace scriptwindow
