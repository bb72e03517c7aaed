// SPDX-License-Identifier: GPL-3.0-or-later
#include "systemtext/utf8_path.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace systemtext {
namespace {

// Latin-1, CJK and a character beyond the Basic Multilingual Plane, which
// Windows keeps as a surrogate pair.
const char* const kNames[] = {"plain.smc", "caf\xC3\xA9.smc", "\xE5\x9C\xB0\xE7\x90\x83.smc",
                              "\xF0\x9F\x8D\x93.smc"};

// The round trip alone would also pass if both directions misread the bytes in the same way; the
// next test rules that out.
TEST(Utf8PathTest, NamesComeBackAsTheSameUtf8) {
  for (const char* name : kNames) {
    EXPECT_EQ(Utf8FromPath(PathFromUtf8(name)), name);
  }
}

TEST(Utf8PathTest, PathHoldsTheCharactersNotTheBytes) {
  EXPECT_TRUE(PathFromUtf8("caf\xC3\xA9.smc").filename().u8string() == u8"caf\u00E9.smc");
  // The six bytes are two characters of three bytes each, and stem() drops the extension.
  EXPECT_TRUE(PathFromUtf8("\xE5\x9C\xB0\xE7\x90\x83.smc").stem().u8string() == u8"\u5730\u7403");
}

TEST(Utf8PathTest, FileMadeUnderANonAsciiNameIsFoundUnderIt) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("utf8_path_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  std::filesystem::create_directories(folder);
  for (const char* name : kNames) {
    const std::filesystem::path file = folder / PathFromUtf8(name);
    // The unnamed stream closes the file at the end of this statement, before the folder is
    // removed; Windows would not delete a file still open.
    std::ofstream(file) << "x";
    // The path is converted afresh, so the lookup does not lean on the object that made the file.
    EXPECT_TRUE(std::filesystem::exists(folder / PathFromUtf8(name))) << name;
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace systemtext
