// SPDX-License-Identifier: GPL-3.0-or-later
#include "tableeditor/entry_write_back.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "gametext/file_error.h"
#include "gametext/rom_layout.h"
#include "gametext/tests/support/disk_mishap_opener.h"
#include "gametext/tests/support/recording_opener.h"
#include "gametext/tests/support/same_bytes_assertion.h"
#include "gametext/tests/support/smc_image_builder.h"
#include "gametext/tests/support/temporary_folder.h"

namespace tableeditor {
namespace {

using testsupport::FileCall;
using testsupport::ReadWholeFile;
using testsupport::RecordingOpener;
using testsupport::SameBytes;
using testsupport::SmcImageBuilder;
using testsupport::TemporaryFolder;
using testsupport::WithRun;
using testsupport::WriteWholeFile;
using Bytes = std::vector<std::uint8_t>;

const EntryWriteOutcome kWritten = EntryWritten{};

// An image on disk, open for reading and writing through a recording opener.
class ImageOnDisk {
 public:
  // The file has to hold its bytes before it is opened, and the journal is emptied last, so that a
  // test counts the calls of the code it runs and none recorded while the image was being opened.
  explicit ImageOnDisk(const Bytes& bytes) : path_(folder_ / "game.smc") {
    WriteWholeFile(path_, bytes);
    image_ = opener_.Opener()(path_, gametext::OpenMode::kReadWrite);
    opener_.Journal().calls.clear();
  }

  gametext::ByteFile& Image() { return *image_; }
  const std::filesystem::path& Path() const { return path_; }
  const TemporaryFolder& Folder() const { return folder_; }
  testsupport::FileJournal& Journal() { return opener_.Journal(); }
  // What another reader sees while the image is still open.
  Bytes OnDisk() const { return ReadWholeFile(path_); }

 private:
  // The order matters: path_ is built from folder_, and since members are destroyed in reverse,
  // the open image goes first, then the opener that made it, and the folder last.
  TemporaryFolder folder_;
  std::filesystem::path path_;
  RecordingOpener opener_;
  std::unique_ptr<gametext::ByteFile> image_;
};

// Each case holds the whole file against its former bytes with a single run replaced, so a stray
// byte anywhere else fails too. The run is as long as the limit, not the text: "a" with limit 4
// gives 0x91 and three 0x50, the game's space.
TEST(WriteEntry, WritesExactlyTheLimitsBytesAtTheEntryAndNothingElse) {
  const struct {
    const char* name;
    std::function<void(SmcImageBuilder&)> shape;
    std::size_t index;
    std::string text;
    std::size_t limit;
    Bytes written;
  } cases[] = {
      {"shorter text padded with game spaces",
       [](SmcImageBuilder& b) {
         b.Entry(1, {0xA4, 0x98, 0x95, 0x50});
       },
       1,
       "a",
       4,
       {0x91, 0x50, 0x50, 0x50}},
      {"empty text", [](SmcImageBuilder&) {}, 255, "", 4, {0x50, 0x50, 0x50, 0x50}},
      {"full length", [](SmcImageBuilder&) {}, 256, "Wxyz", 4, {0x87, 0xA8, 0xA9, 0xAA}},
      {"encodable signs",
       [](SmcImageBuilder& b) { b.EntryText(512, "abcd"); },
       512,
       "#\\ ?",
       4,
       {0x5A, 0x5F, 0x50, 0x6F}},
      {"last entry", [](SmcImageBuilder&) {}, 767, "x", 4, {0xA8, 0x50, 0x50, 0x50}},
      {"a limit shorter than the entry leaves the entry's other bytes",
       [](SmcImageBuilder& b) {
         // Four bytes long, but written with limit 2: "Z" becomes 0x8A 0x50 and the entry's last
         // two bytes stay, so it ends up as 0x8A 0x50 0x72 0x5D.
         b.Entry(400, {0x71, 0x5D, 0x72, 0x5D});
       },
       400,
       "Z",
       2,
       {0x8A, 0x50}},
      {"a 0x00 in front of the dictionary ends no entry",
       [](SmcImageBuilder& b) { b.ByteBeforeDictionary(0x00); },
       2,
       "ok",
       2,
       {0x9F, 0x9B}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SmcImageBuilder builder;
    c.shape(builder);
    const Bytes before = builder.Build();
    ImageOnDisk disk(before);

    EXPECT_EQ(WriteEntry(disk.Image(), disk.Path(), c.index, c.text, c.limit), kWritten);

    EXPECT_TRUE(SameBytes(WithRun(before, builder.EntryOffset(c.index), c.written), disk.OnDisk()));
    if (!c.written.empty()) {
      EXPECT_EQ(disk.Journal().Count(FileCall::kWrite), 1);
      // The next two checks look at the last two calls, so a shorter journal has to stop the test
      // here: end()[-2] would lie outside it. The write has to come right before the flush, with
      // no seek or read between.
      ASSERT_GE(disk.Journal().calls.size(), 2u);
      EXPECT_EQ(disk.Journal().calls.back(), FileCall::kFlush);
      EXPECT_EQ(disk.Journal().calls.end()[-2], FileCall::kWrite);
    } else {
      EXPECT_EQ(disk.Journal().Count(FileCall::kWrite), 0);
    }
  }
}

// A refusal has two sides here: the outcome names the reason with its numbers, and the file is
// neither changed nor written to. The cases also fix which reason wins: "e5*" with limit 2 is both
// too long and unencodable, and the character at position 3 is what gets reported.
TEST(WriteEntry, RefusesAndLeavesTheFileAsItWas) {
  const SmcImageBuilder shortEntry = SmcImageBuilder().EntryText(10, "e10").Entry(11, {});
  // The whole entry is looked at, not just the part to be overwritten: in entry 400 the byte 0x8B
  // stands third, and a save with limit 2 is refused all the same. Of the two such bytes in entry
  // 401 the first is reported, at position 1, as positions count from 1.
  const SmcImageBuilder unreadable =
      SmcImageBuilder().Entry(400, {0x71, 0x5D, 0x8B, 0x72}).Entry(401, {0x01, 0x02});
  const Bytes fullImage = SmcImageBuilder().Build();
  // Keeps the first length bytes of the image. Cut at the offset of entry 299 plus 2, the file
  // ends before entry 300 is reached; cut at the offset of entry 300 plus 2, it ends inside that
  // entry, which is a different refusal.
  const auto cut = [&](std::uint64_t length) {
    return Bytes(fullImage.begin(), fullImage.begin() + static_cast<std::ptrdiff_t>(length));
  };
  const SmcImageBuilder layout;
  const struct {
    const char* name;
    Bytes image;
    std::size_t index;
    std::string text;
    // The limit counts even where the entry is longer: entry 20 holds six bytes, yet "xyz" with
    // limit 2 is refused as 3 over 2. Where the entry is the shorter one, as with "hello" and
    // limit 5 on the three bytes of entry 10, the refusal is EntryShorterThanText{10, 3, 5}.
    std::size_t limit;
    SaveRefusal refusal;
  } cases[] = {
      {"asterisk", fullImage, 5, "A*B", 3, gametext::UnencodableCharacter{U'*', 2}},
      {"ampersand", fullImage, 5, "&", 2, gametext::UnencodableCharacter{U'&', 1}},
      {"bracket", fullImage, 5, "e[", 2, gametext::UnencodableCharacter{U'[', 2}},
      {"tab", fullImage, 5, "e\t", 2, gametext::UnencodableCharacter{U'\t', 2}},
      {"beyond the limit", fullImage, 5, "e5*", 2, gametext::UnencodableCharacter{U'*', 3}},
      {"text longer than the limit", fullImage, 511, "Hello", 4, TextLongerThanEntry{511, 5, 4}},
      {"one character over, in a longer entry", SmcImageBuilder().EntryText(20, "abcdef").Build(),
       20, "xyz", 2, TextLongerThanEntry{20, 3, 2}},
      {"entry shorter than the text", shortEntry.Build(), 10, "hello", 5,
       EntryShorterThanText{10, 3, 5}},
      {"empty entry and one byte", shortEntry.Build(), 11, "x", 1, EntryShorterThanText{11, 0, 1}},
      {"entry shown as empty", shortEntry.Build(), 11, "typed anyway", 0, EntryHasNoRoom{11}},
      {"entry holding a byte that reads as nothing", unreadable.Build(), 400, "Z", 2,
       EntryHoldsUnreadableByte{400, 0x8B, 3}},
      {"entry holding only such bytes", unreadable.Build(), 401, "", 0,
       EntryHoldsUnreadableByte{401, 0x01, 1}},
      {"file ends before the dictionary", cut(gametext::kByteBeforeDictionaryOffset), 1, "e", 1,
       FileEndsBeforeEntry{1}},
      {"file ends in an earlier entry", cut(layout.EntryOffset(299) + 2), 300, "e", 1,
       FileEndsBeforeEntry{300}},
      {"file ends right in front of the entry", cut(layout.EntryOffset(767)), 767, "e", 1,
       FileEndsBeforeEntry{767}},
      {"file ends inside the entry", cut(layout.EntryOffset(300) + 2), 300, "e", 1,
       FileEndsInsideEntry{300}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ImageOnDisk disk(c.image);

    EXPECT_EQ(WriteEntry(disk.Image(), disk.Path(), c.index, c.text, c.limit),
              EntryWriteOutcome{c.refusal});

    EXPECT_TRUE(SameBytes(c.image, disk.OnDisk()));
    // Equal bytes alone would not show a write that put the same bytes back, so the calls are
    // counted too.
    EXPECT_EQ(disk.Journal().Count(FileCall::kWrite), 0);
  }
}

// Entry 0 and the index one past the last entry are errors of the caller, thrown as
// std::out_of_range and not returned as a refusal. The empty journal shows that the index is
// checked ahead of the first seek or read.
TEST(WriteEntry, RefusesAnIndexOutsideTheEditableEntriesBeforeTouchingTheFile) {
  ImageOnDisk disk(SmcImageBuilder().Build());
  for (const std::size_t index : {std::size_t{0}, gametext::kCompressionTableSize}) {
    EXPECT_THROW(WriteEntry(disk.Image(), disk.Path(), index, "e", 1), std::out_of_range) << index;
  }
  EXPECT_TRUE(disk.Journal().calls.empty());
}

TEST(WriteEntry, PassesFileFailuresOnWithTheirNumberAndDescription) {
  // The flush is left out: it comes after the write, when the bytes on disk need no longer be the
  // old ones.
  for (const FileCall failing : {FileCall::kSeek, FileCall::kRead, FileCall::kWrite}) {
    const Bytes before = SmcImageBuilder().Build();
    ImageOnDisk disk(before);
    disk.Journal().beforeCall = [failing](FileCall call) {
      if (call == failing) {
        throw gametext::FileError(5, "Input/output error");
      }
    };
    try {
      WriteEntry(disk.Image(), disk.Path(), 7, "ab", 2);
      ADD_FAILURE() << "no FileError";
    } catch (const gametext::FileError& error) {
      EXPECT_EQ(error.Number(), 5);
      EXPECT_EQ(error.Description(), "Input/output error");
    }
    EXPECT_TRUE(SameBytes(before, disk.OnDisk()));
  }
}

// With both the selection and the image missing, the missing selection is reported; NoImageOpen
// takes an index to be reached. Neither refusal touches the file, hence the empty journal.
TEST(SaveEntry, RefusesWithoutASelectedEntryOrAnOpenImage) {
  const Bytes before = SmcImageBuilder().Build();
  ImageOnDisk disk(before);

  EXPECT_EQ(SaveEntry(&disk.Image(), disk.Path(), std::nullopt, "e1", 2),
            EntryWriteOutcome{SaveRefusal{NoRowSelected{}}});
  EXPECT_EQ(SaveEntry(nullptr, {}, std::nullopt, "e1", 2),
            EntryWriteOutcome{SaveRefusal{NoRowSelected{}}});
  EXPECT_EQ(SaveEntry(nullptr, {}, 1, "e1", 2), EntryWriteOutcome{SaveRefusal{NoImageOpen{}}});

  EXPECT_TRUE(disk.Journal().calls.empty());
  EXPECT_TRUE(SameBytes(before, disk.OnDisk()));
}

TEST(SaveEntry, WritesTheSelectedEntryOfAnOpenImage) {
  const SmcImageBuilder builder;
  const Bytes before = builder.Build();
  ImageOnDisk disk(before);

  EXPECT_EQ(SaveEntry(&disk.Image(), disk.Path(), 600, "X", 4), kWritten);

  EXPECT_TRUE(SameBytes(WithRun(before, builder.EntryOffset(600), {0x88, 0x50, 0x50, 0x50}),
                        disk.OnDisk()));
}

// The entries the list shows of such an image are other bytes of it.
TEST(SaveEntry, RefusesAnImageWhoseTestByteIsNotZeroWithoutWriting) {
  for (const auto form : {gametext::RomForm::kSmc, gametext::RomForm::kHeaderless}) {
    const Bytes before = SmcImageBuilder().TestByte(0xF7).Form(form).Build();
    ImageOnDisk disk(before);

    EXPECT_EQ(SaveEntry(&disk.Image(), disk.Path(), 600, "X", 4),
              EntryWriteOutcome{SaveRefusal{TestByteNotZero{0xF7}}});

    EXPECT_EQ(disk.Journal().Count(FileCall::kWrite), 0);
    EXPECT_TRUE(SameBytes(before, disk.OnDisk()));
  }
}

TEST(WriteEntry, BothFormsOfAnImageGetTheSameEntryBytes) {
  const auto shape = [](gametext::RomForm form) {
    // Entries 1 and 767 are given four characters, to have room for the limit of 4 used below.
    return SmcImageBuilder().Form(form).EntryText(1, "four").EntryText(767, "last");
  };
  const SmcImageBuilder smc = shape(gametext::RomForm::kSmc);
  const SmcImageBuilder bare = shape(gametext::RomForm::kHeaderless);
  for (const std::size_t index : {std::size_t{1}, std::size_t{256}, std::size_t{767}}) {
    SCOPED_TRACE(index);
    ImageOnDisk smcDisk(smc.Build());
    ImageOnDisk bareDisk(bare.Build());

    EXPECT_EQ(WriteEntry(smcDisk.Image(), smcDisk.Path(), index, "Hi", 4), kWritten);
    EXPECT_EQ(WriteEntry(bareDisk.Image(), bareDisk.Path(), index, "Hi", 4), kWritten);

    const Bytes written = {0x78, 0x99, 0x50, 0x50};
    EXPECT_EQ(bare.EntryOffset(index) + gametext::kCopierHeaderSize, smc.EntryOffset(index));
    EXPECT_TRUE(SameBytes(WithRun(smc.Build(), smc.EntryOffset(index), written), smcDisk.OnDisk()));
    EXPECT_TRUE(
        SameBytes(WithRun(bare.Build(), bare.EntryOffset(index), written), bareDisk.OnDisk()));
  }
}

TEST(SaveEntry, RefusesAnImageWhoseNameNowNamesAnotherFileOrNone) {
  const Bytes image = SmcImageBuilder().Build();
#ifdef _WIN32
  {
    // Windows keeps the name of an open file: it can be neither deleted nor
    // renamed over while the image is open, so the name never goes astray.
    ImageOnDisk disk(image);
    const auto other = disk.Folder() / "other.smc";
    WriteWholeFile(other, image);
    // The overloads taking an error_code report a failure instead of throwing. A true value means
    // an error, so the two EXPECT_TRUE below say that Windows turned the removal and the renaming
    // down.
    std::error_code removed;
    std::error_code renamed;
    std::filesystem::remove(disk.Path(), removed);
    std::filesystem::rename(other, disk.Path(), renamed);
    EXPECT_TRUE(removed);
    EXPECT_TRUE(renamed);
    EXPECT_EQ(SaveEntry(&disk.Image(), disk.Path(), 1, "e", 2), kWritten);
  }
  // The blocks below take away or replace the name of an open file, which cannot be done here;
  // they are compiled but not run.
  return;
#endif
  {
    ImageOnDisk disk(image);
    std::filesystem::remove(disk.Path());
    EXPECT_EQ(SaveEntry(&disk.Image(), disk.Path(), 1, "e", 2),
              EntryWriteOutcome{SaveRefusal{ImageReplaced{}}});
    EXPECT_EQ(disk.Journal().Count(FileCall::kWrite), 0);
  }
  {
    ImageOnDisk disk(image);
    const auto other = disk.Folder() / "other.smc";
    WriteWholeFile(other, image);
    // The other file holds the very same bytes, so the refusal cannot come from comparing
    // contents: what counts is which file the name leads to. OnDisk reads by that name, so the
    // last check is about the replacement.
    std::filesystem::rename(other, disk.Path());
    EXPECT_EQ(SaveEntry(&disk.Image(), disk.Path(), 1, "e", 2),
              EntryWriteOutcome{SaveRefusal{ImageReplaced{}}});
    EXPECT_EQ(disk.Journal().Count(FileCall::kWrite), 0);
    EXPECT_TRUE(SameBytes(image, disk.OnDisk()));
  }
}

#ifndef _WIN32
// As for a batch: the name is held against the open file right before the
// write and again after the flush, and the file it names now is never
// touched.
TEST(WriteEntry, SaysWhenTheNameNamesAnotherFileBeforeOrAfterTheWrite) {
  using testsupport::MishapMoment;
  const SmcImageBuilder builder;
  // "Hi" with limit 3 becomes 0x78 0x99 0x50. These bytes are expected in the opened file when the
  // name goes astray after the check in front of the write, since the open image goes on leading
  // to that file.
  const Bytes written = WithRun(builder.Build(), builder.EntryOffset(600), {0x78, 0x99, 0x50});
  const struct {
    const char* name;
    MishapMoment moment;
    EntryWriteOutcome expected;
    Bytes opened;  // what the file that was opened holds after
  } cases[] = {
      {"before the write", MishapMoment::kFirstNameCheck, SaveRefusal{ImageReplaced{}},
       builder.Build()},
      {"as the write begins", MishapMoment::kFirstWrite, ImageReplacedWhileWriting{{600}}, written},
      {"as the flush begins", MishapMoment::kFlush, ImageReplacedWhileWriting{{600}}, written},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TemporaryFolder folder;
    const auto path = folder / "game.smc";
    WriteWholeFile(path, builder.Build());
    // A second name for the file about to be opened: once game.smc names the other file, this link
    // is the way to read what the opened one holds.
    std::filesystem::create_hard_link(path, folder / "opened.smc");
    const Bytes other = SmcImageBuilder().EntryText(9, "other").Build();
    WriteWholeFile(folder / "other.smc", other);
    const auto image = testsupport::OpenerWithMishap({folder / "other.smc", c.moment})(
        path, gametext::OpenMode::kReadWrite);

    EXPECT_EQ(WriteEntry(*image, path, 600, "Hi", 3), c.expected);

    image->Close();
    EXPECT_TRUE(SameBytes(c.opened, ReadWholeFile(folder / "opened.smc")));
    EXPECT_TRUE(SameBytes(other, ReadWholeFile(path)));
  }
}
#endif

}  // namespace
}  // namespace tableeditor
