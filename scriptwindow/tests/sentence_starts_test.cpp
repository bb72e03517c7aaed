// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptwindow/sentence_starts.h"

#include <gtest/gtest.h>

namespace scriptwindow {
namespace {

// Checks that a small ASCII letter is raised where it is the very first character of the text or
// follows a "\r", and that nothing else changes.
TEST(WithCapitalLineStarts, RaisesOnlyTheFirstLetterOfEachLine) {
  // A quote or a full stop does not pass the capital on to a later letter, and letters beyond
  // ASCII, here in UTF-8, keep their bytes.
  const struct {
    std::string shown;
    std::string expected;
  } cases[] = {
      {"", ""},
      {"entry [15 03] does not read as written.", "Entry [15 03] does not read as written."},
      {"\"a.smc\": error 28: No space left on device\rthe 1 entry written so far got its old "
       "bytes back.",
       "\"a.smc\": error 28: No space left on device\rThe 1 entry written so far got its old "
       "bytes back."},
      {"Already.\r\rsecond after an empty line", "Already.\r\rSecond after an empty line"},
      {"\"in the. town\" stays; a. b", "\"in the. town\" stays; a. b"},
      {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WithCapitalLineStarts(c.shown), c.expected) << c.shown;
  }
}

}  // namespace
}  // namespace scriptwindow
