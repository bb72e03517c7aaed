// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptjobs/dictionary_module_read.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gametext/tests/support/memory_byte_file.h"
#include "gametext/tests/support/smc_image_builder.h"
#include "scriptjobs/dictionary_module.h"

namespace scriptjobs {
namespace {

using testsupport::MemoryByteFile;
using testsupport::SmcImageBuilder;

// Entry 1 holds 01 between two characters and entry 2 is empty, so the run begins 50 00 71 01 72
// 00 00. The cases below edit that beginning.
gametext::DictionaryBytes Dictionary() {
  MemoryByteFile file(SmcImageBuilder().Entry(1, {0x71, 0x01, 0x72}).Entry(2, {}).Build());
  return gametext::ReadDictionaryBytes(file);
}

std::string Module() {
  const gametext::DictionaryBytes bytes = Dictionary();
  // The image's fingerprint is that of the very bytes installed, and the last field is left empty
  // because no proposal was applied.
  return DictionaryModuleText(bytes,
                              {"tarvex-cli", "base.smc", gametext::FingerprintOf(bytes), {}});
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  // Only the first match is replaced. A missing `from` fails the test, so a change in the writer's
  // wording can't turn a case into an unchanged module.
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return text.replace(at, from.size(), to);
}

// What the writer writes reads back as the same bytes, in any line ends,
// after a byte-order mark, and after the line a compressor puts in front.
TEST(ReadDictionaryModule, ReadsBackWhatTheWriterWrites) {
  const std::string module = Module();
  std::string crlf;
  for (const char c : module) {
    crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  }
  for (const std::string& text :
       {module, crlf, "\xEF\xBB\xBF" + module,
        "// Compressed by tarvex-cli, greedy, dictionary 0000000000000001\n" + module,
        module + "\n\n"}) {
    const auto read = ReadDictionaryModule(text);
    ASSERT_TRUE(std::holds_alternative<InstalledDictionary>(read));
    EXPECT_EQ(std::get<InstalledDictionary>(read).dictionary.bytes, Dictionary());
    EXPECT_EQ(std::get<InstalledDictionary>(read).dictionary.fingerprint,
              gametext::FingerprintOf(Dictionary()));
  }
}

TEST(ReadDictionaryModule, AnyOtherModuleIsNone) {
  // The third text has a write at the dictionary's address but no line naming a fingerprint. The
  // last has such a line, but only after a line that is no comment, so it does not count.
  for (const char* text :
       {"", "\"@Hello\" end\n", "// Installs nothing\nROM[0xC8BC3C] = \"[00]\"\n",
        "x\n// Installs dictionary 0000000000000001\n"}) {
    EXPECT_TRUE(std::holds_alternative<NotADictionaryModule>(ReadDictionaryModule(text))) << text;
  }
}

// A module that names what it installs but was changed is refused at the
// line at fault, never read as a dictionary.
TEST(ReadDictionaryModule, AChangedModuleIsBrokenAtTheLineAtFault) {
  const std::string module = Module();
  const std::string fingerprint = gametext::FingerprintText(gametext::FingerprintOf(Dictionary()));
  const std::size_t writeLine = 7;
  const struct {
    const char* what;
    std::string text;
    std::size_t line;
  } cases[] = {
      {"fingerprint cut short",
       Replaced(module, "Installs dictionary " + fingerprint,
                "Installs dictionary " + fingerprint.substr(1)),
       6},
      {"one byte changed", Replaced(module, "[50 00 71 01 72", "[50 00 71 02 72"), writeLine},
      {"the fingerprint of other bytes",
       Replaced(module, "Installs dictionary " + fingerprint,
                "Installs dictionary 0123456789ABCDEF"),
       writeLine},
      {"a byte left out", Replaced(module, "[50 00 71 01 72 00", "[50 00 71 01 00"), writeLine},
      {"another address", Replaced(module, "ROM[0xC8BC3C]", "ROM[0xC8BC3D]"), writeLine},
      {"two blanks", Replaced(module, "[50 00", "[50  00"), writeLine},
      {"a code after the write", module + "ROM[0xC00000] = \"[00]\"\n", writeLine + 1},
      {"no write", module.substr(0, module.find("ROM[")), 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto read = ReadDictionaryModule(c.text);
    // The result must be the broken kind and not NotADictionaryModule, since each of these texts
    // still says that it installs a dictionary.
    ASSERT_TRUE(std::holds_alternative<BrokenDictionaryModule>(read));
    EXPECT_EQ(std::get<BrokenDictionaryModule>(read).line, c.line);
  }
}

}  // namespace
}  // namespace scriptjobs
