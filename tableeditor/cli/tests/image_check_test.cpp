// SPDX-License-Identifier: GPL-3.0-or-later
// Every command checks its image as tarvex-cli does before it reads the
// dictionary, so that no command reads, or writes into, bytes that are not
// the dictionary. The built programs, run end to end.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "gametext/hex_text.h"
#include "gametext/rom_layout.h"
#include "gametext/tests/support/run_program.h"
#include "gametext/tests/support/same_bytes.h"
#include "gametext/tests/support/same_bytes_assertion.h"
#include "gametext/tests/support/smc_image_builder.h"
#include "gametext/tests/support/temporary_folder.h"
#include "housewords/json_string.h"
#include "systemtext/utf8_path.h"

namespace {

using testsupport::ProgramRun;
using testsupport::ReadWholeFile;
using testsupport::RunProgram;
using testsupport::SameBytes;
using testsupport::SmcImageBuilder;
using testsupport::TemporaryFolder;
using Bytes = std::vector<std::uint8_t>;

constexpr std::uint64_t kThreeMebibytes = 0x300000;

SmcImageBuilder Fixture() {
  return SmcImageBuilder().EntryText(1, " you ").EntryText(767, "spi");
}

// The image of a whole game in SMC form: 3 MiB and the copier header.
SmcImageBuilder FullSizeSmc() {
  SmcImageBuilder builder = Fixture().Form(gametext::RomForm::kSmc);
  const std::uint64_t dictionaryEnd = builder.EntryOffset(gametext::kCompressionTableSize);
  return builder.TailLength(
      static_cast<std::size_t>(kThreeMebibytes + gametext::kCopierHeaderSize - dictionaryEnd));
}

// What each command is run with; "ROM" and "LINES" stand for the image and a
// file of apply's lines that changes entry [17 FF].
struct Command {
  std::vector<std::string> words;
  bool writes;  // into a passing image
  bool sayNothingWritten;
  std::string out;  // on a passing image
};

const Command kCommands[] = {
    {{"list", "ROM", "--section", "17"}, false, false, ""},
    {{"find", "ROM", "spi"}, false, false, "[17 FF]\n"},
    {{"set", "ROM", "17 FF", "spQ"}, true, true, ""},
    {{"apply", "ROM", "LINES"}, true, true, "[17 FF]\t\"spi\"\t\"spQ\"\n1 entry changed.\n"},
    {{"apply", "--dry-run", "ROM", "LINES"},
     false,
     true,
     "[17 FF]\t\"spi\"\t\"spQ\"\n1 entry would change; nothing was written.\n"},
};

std::vector<std::string> Words(const Command& command, const std::filesystem::path& rom,
                               const std::filesystem::path& lines, bool force) {
  std::vector<std::string> words;
  for (const std::string& word : command.words) {
    words.push_back(word == "ROM"     ? systemtext::Utf8FromPath(rom)
                    : word == "LINES" ? systemtext::Utf8FromPath(lines)
                                      : word);
  }
  if (force) {
    words.push_back("--force");
  }
  return words;
}

TEST(VesplinCliImageCheck, RefusesWhatTarvexCliRefusesAndWritesOnlyImagesThatPass) {
  TemporaryFolder folder;
  const auto lines = folder / "lines.txt";
  const std::string line = "[17 FF]\t\"spQ\"\n";
  testsupport::WriteWholeFile(lines, Bytes(line.begin(), line.end()));

  // Cut to whole banks, the SMC image is taken for a bare one by its size, so
  // the dictionary would be read 0x200 bytes early, among other bytes.
  Bytes cut = FullSizeSmc().Build();
  cut.resize(kThreeMebibytes);
  const std::uint8_t cutTestByte =
      testsupport::FillerByte(gametext::kTestByteOffset - gametext::kCopierHeaderSize);
  ASSERT_NE(cutTestByte, 0);

  const std::string otherTitle =
      "invalid header: it should read \"EARTH BOUND\" but reads "
      "\"MOTHER 2   \". Use --force to load it anyway.";
  const auto testByteWords = [](std::uint8_t testByte) {
    return "the test byte used to check for the compression table is " +
           gametext::HexText(testByte) +
           "; it should be 0. Make sure it is an EarthBound ROM (SMC or headerless) and not "
           "corrupted.";
  };
  const struct {
    const char* name;
    Bytes image;
    bool force;
    std::string refusal;  // after the image's name; empty when it passes
    Bytes written;        // the image after a write
  } cases[] = {
      {"an SMC image cut to 3 MiB", cut, false, testByteWords(cutTestByte), {}},
      {"the cut image, forced", cut, true, testByteWords(cutTestByte), {}},
      {"a wrong test byte", Fixture().TestByte(0x07).Build(), false, testByteWords(0x07), {}},
      {"a wrong test byte, forced",
       Fixture().TestByte(0x07).Build(),
       true,
       testByteWords(0x07),
       {}},
      {"another title", Fixture().Title("MOTHER 2").Build(), false, otherTitle, {}},
      {"another title, forced", Fixture().Title("MOTHER 2").Build(), true, "",
       Fixture().Title("MOTHER 2").EntryText(767, "spQ").Build()},
      {"a headerless image", Fixture().Form(gametext::RomForm::kHeaderless).Build(), false, "",
       Fixture().Form(gametext::RomForm::kHeaderless).EntryText(767, "spQ").Build()},
      {"a whole SMC image", FullSizeSmc().Build(), false, "",
       FullSizeSmc().EntryText(767, "spQ").Build()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto rom = folder / "game.smc";
    const std::string refusalLine =
        "vesplin-cli: " + housewords::JsonString(systemtext::Utf8FromPath(rom)) + ": " + c.refusal +
        "\n";
    if (!c.refusal.empty()) {
      // Word for word what tarvex-cli says of the same image.
      testsupport::WriteWholeFile(rom, c.image);
      std::vector<std::string> tarvex{"dictionary", "--rom", systemtext::Utf8FromPath(rom)};
      if (c.force) {
        tarvex.push_back("--force");
      }
      const ProgramRun refused = RunProgram(TARVEX_CLI_PATH, tarvex);
      EXPECT_EQ(refused.exitCode, 1);
      EXPECT_EQ("vesplin-cli" + refused.err.substr(std::string("tarvex-cli").size()), refusalLine);
    }
    for (const Command& command : kCommands) {
      SCOPED_TRACE(command.words.front() + (command.words[1] == "--dry-run" ? " --dry-run" : ""));
      testsupport::WriteWholeFile(rom, c.image);
      const ProgramRun run = RunProgram(VESPLIN_CLI_PATH, Words(command, rom, lines, c.force));
      if (c.refusal.empty()) {
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "");
        if (command.words.front() == "list") {
          EXPECT_TRUE(run.out.ends_with("\n[17 FF]\t\"spi\"\n")) << run.out;
        } else {
          EXPECT_EQ(run.out, command.out);
        }
        EXPECT_TRUE(SameBytes(command.writes ? c.written : c.image, ReadWholeFile(rom)));
      } else {
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(
            run.err,
            refusalLine + (command.sayNothingWritten ? "vesplin-cli: nothing was written.\n" : ""));
        EXPECT_TRUE(SameBytes(c.image, ReadWholeFile(rom)));
      }
    }
  }
}

// A file too short to hold the title or the test byte fails as a file that
// ends early, before anything is read of it as a dictionary.
TEST(VesplinCliImageCheck, AnImageTooShortForItsChecksIsAFailedFile) {
  TemporaryFolder folder;
  Bytes image = Fixture().Build();
  image.resize(gametext::kTitleOffset + 4);
  const auto rom = folder / "short.smc";
  testsupport::WriteWholeFile(rom, image);
  const auto lines = folder / "lines.txt";
  const std::string line = "[17 FF]\t\"spQ\"\n";
  testsupport::WriteWholeFile(lines, Bytes(line.begin(), line.end()));
  const std::string failure =
      "vesplin-cli: " + housewords::JsonString(systemtext::Utf8FromPath(rom)) + ": ";
  for (const Command& command : kCommands) {
    SCOPED_TRACE(command.words.front());
    const ProgramRun run = RunProgram(VESPLIN_CLI_PATH, Words(command, rom, lines, false));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.starts_with(failure)) << run.err;
  }
  EXPECT_TRUE(SameBytes(image, ReadWholeFile(rom)));
}

// A file that cannot be read is worded as tarvex-cli words it, by every
// command; a file that ends early is said in words alone, for its number is
// the file layer's own, not the system's.
TEST(VesplinCliImageCheck, AFileThatCannotBeReadIsWordedAsTarvexCliWordsIt) {
  TemporaryFolder folder;
  const auto lines = folder / "lines.txt";
  const std::string line = "[17 FF]\t\"spQ\"\n";
  testsupport::WriteWholeFile(lines, Bytes(line.begin(), line.end()));
  Bytes tooShort = Fixture().Build();
  tooShort.resize(gametext::kTitleOffset + 4);
  testsupport::WriteWholeFile(folder / "short.smc", tooShort);
  Bytes dictionaryCut = Fixture().Build();
  dictionaryCut.resize(static_cast<std::size_t>(Fixture().EntryOffset(700)));
  testsupport::WriteWholeFile(folder / "cut.smc", dictionaryCut);
  std::filesystem::create_directory(folder / "folder.smc");
  const struct {
    const char* name;
    std::string failure;  // after the file's name; only its start for the system's
    bool whole;
  } cases[] = {
      {"short.smc", "The file is too short: it ends before file offset 0x", false},
      {"cut.smc", "The file ends before the dictionary is complete: 700 of 768 entries were read.",
       true},
      {"folder.smc", "error ", false},
      {"none.smc", "error " + std::to_string(ENOENT) + ": ", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto rom = folder / c.name;
    const std::string named = housewords::JsonString(systemtext::Utf8FromPath(rom)) + ": ";
    const ProgramRun tarvex =
        RunProgram(TARVEX_CLI_PATH, {"dictionary", "--rom", systemtext::Utf8FromPath(rom)});
    EXPECT_EQ(tarvex.exitCode, 1);
    ASSERT_TRUE(tarvex.err.starts_with("tarvex-cli: " + named + c.failure)) << tarvex.err;
    ASSERT_TRUE(tarvex.err.ends_with("\n")) << tarvex.err;
    if (c.whole) {
      EXPECT_EQ(tarvex.err, "tarvex-cli: " + named + c.failure + "\n");
    }
    const std::string failureLine =
        "vesplin-cli" + tarvex.err.substr(std::string("tarvex-cli").size());
    for (const Command& command : kCommands) {
      SCOPED_TRACE(command.words.front() + (command.words[1] == "--dry-run" ? " --dry-run" : ""));
      const ProgramRun run = RunProgram(VESPLIN_CLI_PATH, Words(command, rom, lines, false));
      EXPECT_EQ(run.exitCode, 1);
      EXPECT_EQ(run.out, "");
      // A command that writes may go on to say that nothing was written.
      ASSERT_TRUE(run.err.starts_with(failureLine)) << run.err;
      const std::string after = run.err.substr(failureLine.size());
      EXPECT_TRUE(after.empty() ||
                  (command.sayNothingWritten && after == "vesplin-cli: nothing was written.\n"))
          << run.err;
    }
  }
}

}  // namespace
