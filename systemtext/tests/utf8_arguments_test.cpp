// SPDX-License-Identifier: GPL-3.0-or-later
#include "systemtext/utf8_arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace systemtext {
namespace {

#ifndef _WIN32
// On Windows the words come from the process's own command line, not from
// argv; scripts/test-windows.sh runs the programs with non-ASCII words there.
TEST(Utf8ArgumentsTest, WordsAfterTheProgramNameComeUnchanged) {
  char name[] = "program";
  char first[] = "list";
  char second[] = "caf\xC3\xA9.smc";
  char* argv[] = {name, first, second, nullptr};
  EXPECT_EQ(Utf8Arguments(3, argv), (std::vector<std::string>{"list", "caf\xC3\xA9.smc"}));
  EXPECT_TRUE(Utf8Arguments(1, argv).empty());
  EXPECT_TRUE(Utf8Arguments(0, argv + 3).empty());
}
#endif

}  // namespace
}  // namespace systemtext
