// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptwindow/apply_proposal.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <set>
#include <string>

#include "gametext/tests/support/disk_mishap_opener.h"
#include "gametext/tests/support/same_bytes_assertion.h"
#include "gametext/tests/support/smc_image_builder.h"
#include "gametext/tests/support/temporary_folder.h"
#include "housewords/json_string.h"
#include "scriptwindow/apply_words.h"
#include "scriptwindow/tests/faulty_disk_file.h"
#include "systemtext/utf8_path.h"

namespace scriptwindow {
namespace {

using testsupport::ReadWholeFile;
using testsupport::SameBytes;
using testsupport::SmcImageBuilder;
using testsupport::TemporaryFolder;

// Entry i holds "e<i>"; entry 300 is given room for a longer text.
SmcImageBuilder Fixture() {
  // Each call builds a fresh image, so a case can chain its own EntryText calls without changing
  // what another case starts from.
  return SmcImageBuilder().Form(gametext::RomForm::kSmc).EntryText(300, "the dog ");
}

// Each case gets its own folder and image, and the whole file is compared afterwards, so a byte
// changed outside the proposed entries fails as surely as a wrong entry.
TEST(ApplyProposal, WritesExactlyTheProposedEntriesAfterACopyOfTheImage) {
  // The indexes in `written` rise even where the proposal lists them otherwise, and an entry whose
  // text stays the same is left out: entries 1, 767 and 20 are proposed, but 20 already holds
  // "e20", so {1, 767} is expected. Entry 300 has room for 8 characters, so "ok" is stored with 6
  // blanks after it.
  const struct {
    std::string name;
    scriptjobs::Proposal proposal;
    SmcImageBuilder expected;
    std::vector<std::size_t> written;
  } cases[] = {
      {"one entry", {{300, "a cat   "}}, Fixture().EntryText(300, "a cat   "), {300}},
      {"a shorter text is padded with blanks",
       {{300, "ok"}, {1, "ab"}},
       Fixture().EntryText(300, "ok      ").EntryText(1, "ab"),
       {1, 300}},
      {"the first and the last entry, and one left as it is",
       {{1, "xy"}, {767, "z767"}, {20, "e20"}},
       Fixture().EntryText(1, "xy").EntryText(767, "z767"),
       {1, 767}},
  };
  for (const auto& c : cases) {
    TemporaryFolder folder;
    const auto image = Fixture().WriteTo(folder / "game.smc");
    // Read before the apply, because the copy has to hold these bytes and not the ones written
    // later.
    const std::vector<std::uint8_t> before = ReadWholeFile(image);

    const ApplyOutcome outcome =
        ApplyProposal({image, Fixture().ExpectedTable(), c.proposal, true});

    // An ASSERT, as std::get below would throw on a refusal. The words after << are only made when
    // the check fails, so front() is not called on the outcome of a success.
    ASSERT_TRUE(std::holds_alternative<ProposalApplied>(outcome))
        << c.name << ": " << ApplyRefusalWords(outcome, image).front();
    const ProposalApplied& applied = std::get<ProposalApplied>(outcome);
    std::vector<std::size_t> written;
    for (const tableeditor::EntryWrite& write : applied.writes) {
      written.push_back(write.index);
    }
    EXPECT_EQ(written, c.written) << c.name;
    EXPECT_TRUE(SameBytes(c.expected.Build(), ReadWholeFile(image))) << c.name;
    // The copy's name is the image's full name with ".bak" added, not put in place of ".smc".
    EXPECT_EQ(applied.copy, folder / "game.smc.bak") << c.name;
    EXPECT_TRUE(SameBytes(before, ReadWholeFile(folder / "game.smc.bak"))) << c.name;
  }
}

// Entry 300 is proposed with the text it already holds. That counts as applied, not refused, even
// though a copy was asked for.
TEST(ApplyProposal, AProposalThatChangesNothingWritesNothingAndMakesNoCopy) {
  TemporaryFolder folder;
  const auto image = Fixture().WriteTo(folder / "game.smc");
  const ApplyOutcome outcome =
      ApplyProposal({image, Fixture().ExpectedTable(), {{300, "the dog "}}, true});
  ASSERT_TRUE(std::holds_alternative<ProposalApplied>(outcome));
  EXPECT_TRUE(std::get<ProposalApplied>(outcome).writes.empty());
  EXPECT_EQ(std::get<ProposalApplied>(outcome).copy, std::nullopt);
  // Listing the folder shows that no copy was left there, which the outcome alone would not prove.
  EXPECT_EQ(NamesIn(folder.Path()), std::set<std::string>{"game.smc"});
}

// Each case leaves the image byte for byte as it was.
TEST(ApplyProposal, NothingIsWrittenWhenAnythingIsOff) {
  // Entry 2 is written before entry 300, though listed after it, so a fault in the first write
  // shows in entry 2 and one in the second write hits entry 300.
  const scriptjobs::Proposal proposal{{300, "a cat   "}, {2, "ab"}};
  // The table passed to ApplyProposal is always that of Fixture(), so an `onDisk` with another
  // text in entry 5 stands for an image changed since the fit. A write that fails halfway counts
  // among the entries written so far, as half its bytes have landed and must be undone too.
  const struct {
    std::string name;
    SmcImageBuilder onDisk;  // the image when the proposal is applied
    scriptjobs::Proposal proposal;
    Faults faults;
    bool saveCopy;
    bool failCopy;
    std::vector<std::string> words;
    std::set<std::string> files;
  } cases[] = {
      {"the image was changed after the fit",
       Fixture().EntryText(5, "X5"),
       proposal,
       {},
       true,
       false,
       {"entry [15 05] of the image's dictionary is no longer what the fit saw, so the image "
        "was changed after the fit; fit again. Nothing was written."},
       {"game.smc"}},
      {"an entry refuses its text",
       Fixture(),
       {{2, "abc"}, {300, "a cat   "}, {7, "\xC3\xA9"}},
       {},
       true,
       false,
       {"the text is 3 characters long, but entry [15 02] holds at most 2.",
        "Character \"\xC3\xA9\" at position 1 has no game code.",
        "2 entries refused; nothing was written."},
       {"game.smc"}},
      {"the copy cannot be made",
       Fixture(),
       proposal,
       {},
       true,
       true,
       {"\"COPY\": error 13: Permission denied",
        "the copy of the image could not be created; nothing was written."},
       {"game.smc"}},
      {"the second write fails",
       Fixture(),
       proposal,
       {.failingWrite = 2},
       false,
       false,
       {"\"IMAGE\": error 28: No space left on device",
        "the 2 entries written so far got their old bytes back, so the image is as it was."},
       {"game.smc"}},
      {"an entry reads back otherwise than written",
       Fixture(),
       proposal,
       {.garbledWrite = true},
       false,
       false,
       {"reading the dictionary back after writing, entry [15 02] does not read as written.",
        "the 2 entries written so far got their old bytes back, so the image is as it was."},
       {"game.smc"}},
      {"the flush fails, after a copy",
       Fixture(),
       proposal,
       {.failingFlush = 1},
       true,
       false,
       {"\"IMAGE\": error 28: No space left on device",
        "the 2 entries written so far got their old bytes back, so the image is as it was."},
       {"game.smc", "game.smc.bak"}},
  };
  for (const auto& c : cases) {
    TemporaryFolder folder;
    const auto image = c.onDisk.WriteTo(folder / "game.smc");
    const std::vector<std::uint8_t> before = ReadWholeFile(image);
    // Only the file opened for reading and writing is faulty, so the copy is made undisturbed. A
    // numbered fault strikes once: after write 2 fails, write 3 and later ones go through, which
    // lets the old bytes be put back.
    gametext::ByteFileOpener open = OpenerFaultingIn(gametext::OpenMode::kReadWrite, c.faults);
    if (c.failCopy) {
      // The opener is captured by value. Captured by reference, `open` would be this very lambda
      // after the assignment, and it would call itself without end.
      open = [open](const std::filesystem::path& path, gametext::OpenMode mode) {
        if (mode == gametext::OpenMode::kCreateNew) {
          gametext::ThrowSystemError(EACCES);
        }
        return open(path, mode);
      };
    }

    const ApplyOutcome outcome =
        ApplyProposal({image, Fixture().ExpectedTable(), c.proposal, c.saveCopy}, open);

    EXPECT_FALSE(std::holds_alternative<ProposalApplied>(outcome)) << c.name;
    // A copy to fill in, since the table is const and the folder's path is known only while the
    // case runs.
    std::vector<std::string> expected = c.words;
    for (std::string& line : expected) {
      // The words name a file as a JSON string, whose backslashes (in every
      // Windows path) are escaped.
      for (const auto& [mark, file] :
           {std::pair<std::string, std::string>{
                "\"IMAGE\"", housewords::JsonString(systemtext::Utf8FromPath(image))},
            {"\"COPY\"", housewords::JsonString(systemtext::Utf8FromPath(image) + ".bak")}}) {
        // A line without the mark stays as it is; one that has it gets the real name in place of
        // its first occurrence.
        if (const auto at = line.find(mark); at != std::string::npos) {
          line.replace(at, mark.size(), file);
        }
      }
    }
    EXPECT_EQ(ApplyRefusalWords(outcome, image), expected) << c.name;
    // This holds for the write faults too, where bytes did reach the disk and had to be restored.
    EXPECT_TRUE(SameBytes(before, ReadWholeFile(image))) << c.name;
    // A copy made before the flush failed stays beside the image; it is not removed along with the
    // undone entries.
    EXPECT_EQ(NamesIn(folder.Path()), c.files) << c.name;
  }
}

#ifndef _WIN32
// Windows keeps the name of an open file, so it cannot be taken away.
TEST(ApplyProposal, SaysWhenTheImagesNameNamesAnotherFileOnceTheEntriesAreWritten) {
  // The hard link gives the opened file a second name, so its bytes can still be read once
  // "game.smc" names another file.
  TemporaryFolder folder;
  const auto image = Fixture().WriteTo(folder / "game.smc");
  std::filesystem::create_hard_link(image, folder / "opened.smc");
  const std::vector<std::uint8_t> other = SmcImageBuilder().EntryText(9, "other").Build();
  testsupport::WriteWholeFile(folder / "other.smc", other);

  const ApplyOutcome outcome = ApplyProposal(
      {image, Fixture().ExpectedTable(), {{300, "a cat   "}, {2, "ab"}}, false},
      testsupport::OpenerWithMishap({folder / "other.smc", testsupport::MishapMoment::kFlush}));

  EXPECT_EQ(ApplyRefusalWords(outcome, image),
            std::vector<std::string>{
                "The ROM image is no longer the file that was opened: it was renamed, replaced or "
                "deleted while it was written. The 2 entries were written into the file that was "
                "opened, which its name no longer names, and into nothing else."});
  // Both entries are in the file that was opened: losing the name does not bring the old bytes
  // back.
  EXPECT_TRUE(SameBytes(Fixture().EntryText(300, "a cat   ").EntryText(2, "ab").Build(),
                        ReadWholeFile(folder / "opened.smc")));
  // The file that took over the name keeps its own bytes, so nothing was written through the path.
  EXPECT_TRUE(SameBytes(other, ReadWholeFile(image)));
}
#endif

}  // namespace
}  // namespace scriptwindow
