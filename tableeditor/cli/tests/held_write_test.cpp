// SPDX-License-Identifier: GPL-3.0-or-later
// What `set` and `apply` say when the image's name is taken from it around
// the write, or the disk gives back other bytes than it took: run in the
// program's own process, with the image opened through a file that meets the
// mishap at a chosen moment.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "gametext/tests/support/disk_mishap_opener.h"
#include "gametext/tests/support/same_bytes_assertion.h"
#include "gametext/tests/support/smc_image_builder.h"
#include "gametext/tests/support/temporary_folder.h"
#include "systemtext/utf8_path.h"
#include "tableeditor/cli/vesplin_cli.h"

namespace {

using testsupport::DiskMishap;
using testsupport::MishapMoment;
using testsupport::ReadWholeFile;
using testsupport::SameBytes;
using testsupport::SmcImageBuilder;
using testsupport::TemporaryFolder;
using Bytes = std::vector<std::uint8_t>;

struct InProcessRun {
  int exitCode;
  std::string out;
  std::string err;
};

InProcessRun Vesplin(const std::vector<std::string>& words, const DiskMishap& mishap) {
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  commandline::WrittenFiles written;
  const int exitCode = vesplincli::RunVesplinCli(words, in, out, err, written,
                                                 testsupport::OpenerWithMishap(mishap));
  return {exitCode, out.str(), err.str()};
}

const SmcImageBuilder kImage;

// Two lines in the form `list` prints: "ab" for entry 1, "cd" for entry 2.
std::filesystem::path WriteLines(const std::filesystem::path& file) {
  const std::string text = "[15 01]\t\"ab\"\n[15 02]\t\"cd\"\n";
  testsupport::WriteWholeFile(file, Bytes(text.begin(), text.end()));
  return file;
}

// A write the disk took short without a word reads back otherwise: the
// entries written get their old bytes back, as after a failed write.
TEST(HeldWrite, ApplyUndoesEntriesThatDoNotReadBackAsWritten) {
  TemporaryFolder folder;
  const auto rom = kImage.WriteTo(folder / "g.smc");
  const auto lines = WriteLines(folder / "ch.txt");
  DiskMishap mishap;
  mishap.shortWrite = 2;

  const InProcessRun run =
      Vesplin({"apply", systemtext::Utf8FromPath(rom), systemtext::Utf8FromPath(lines)}, mishap);

  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "vesplin-cli: reading the dictionary back after writing, entry [15 02] does not read "
            "as written.\n"
            "vesplin-cli: the 2 entries written so far got their old bytes back, so the image is "
            "as it was.\n");
  EXPECT_TRUE(SameBytes(kImage.Build(), ReadWholeFile(rom)));
}

#ifndef _WIN32
// Windows keeps the name of an open file, so it cannot be taken away.

// set writes "me" and two blanks over entry 256 ("e256"); apply "ab" and
// "cd" over entries 1 and 2.
const SmcImageBuilder kSet = SmcImageBuilder().EntryText(256, "me  ");
const SmcImageBuilder kApplied = SmcImageBuilder().EntryText(1, "ab").EntryText(2, "cd");

std::vector<std::string> Words(const std::string& command, const std::filesystem::path& rom,
                               const std::filesystem::path& lines) {
  if (command == "set") {
    return {"set", systemtext::Utf8FromPath(rom), "16 00", "me"};
  }
  return {"apply", systemtext::Utf8FromPath(rom), systemtext::Utf8FromPath(lines)};
}

constexpr char kReplacedBefore[] =
    "vesplin-cli: The ROM image is no longer the file that was opened: it was renamed, replaced "
    "or deleted. Open it again. Nothing was written.\n";

std::string ReplacedAfter(const std::string& entries) {
  return "vesplin-cli: The ROM image is no longer the file that was opened: it was renamed, "
         "replaced or deleted while it was written. " +
         entries +
         " written into the file that was opened, which its name no longer names, and into "
         "nothing else.\n";
}

TEST(HeldWrite, TheImagesNameIsHeldAgainstTheOpenFileBeforeTheWriteAndAfterTheFlush) {
  const struct {
    std::string command;
    MishapMoment moment;
    std::string err;
    const SmcImageBuilder& opened;  // what the file that was opened holds after
  } cases[] = {
      {"set", MishapMoment::kFirstNameCheck, kReplacedBefore, kImage},
      {"set", MishapMoment::kFirstWrite, ReplacedAfter("Entry [16 00] was"), kSet},
      {"set", MishapMoment::kFlush, ReplacedAfter("Entry [16 00] was"), kSet},
      {"apply", MishapMoment::kFirstNameCheck, kReplacedBefore, kImage},
      {"apply", MishapMoment::kFirstWrite, ReplacedAfter("The 2 entries were"), kApplied},
      {"apply", MishapMoment::kFlush, ReplacedAfter("The 2 entries were"), kApplied},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command + " " + std::to_string(static_cast<int>(c.moment)));
    TemporaryFolder folder;
    const auto rom = kImage.WriteTo(folder / "g.smc");
    std::filesystem::create_hard_link(rom, folder / "opened.smc");
    const Bytes other = SmcImageBuilder().EntryText(9, "other").Build();
    testsupport::WriteWholeFile(folder / "other.smc", other);
    const auto lines = WriteLines(folder / "ch.txt");

    const InProcessRun run =
        Vesplin(Words(c.command, rom, lines), {folder / "other.smc", c.moment});

    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.err);
    EXPECT_TRUE(SameBytes(c.opened.Build(), ReadWholeFile(folder / "opened.smc")));
    EXPECT_TRUE(SameBytes(other, ReadWholeFile(rom)));
  }
}
#endif

}  // namespace
