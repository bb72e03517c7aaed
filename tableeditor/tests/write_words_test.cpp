// SPDX-License-Identifier: GPL-3.0-or-later
#include "tableeditor/write_words.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>

#include "gametext/file_error.h"

namespace tableeditor {
namespace {

TEST(WriteWords, SayWhatBecameOfTheImageAfterAFailedWrite) {
  const gametext::FileError full = gametext::SystemError(ENOSPC);
  // The second value is a count of entries, and the wording follows it: 1 gives "entry" and "its",
  // 3 gives "entries" and "their".
  EXPECT_EQ(UndoneMessage({full, 1}),
            "the 1 entry written so far got its old bytes back, so the image is as it was.");
  EXPECT_EQ(UndoneMessage({full, 3}),
            "the 3 entries written so far got their old bytes back, so the image is as it was.");
  // The second value tells two cases apart: an error there means that putting the bytes back
  // failed, none that it went through but the dictionary read otherwise. The entries are listed by
  // code, with the rest in two digits, so 256 is [16 00].
  EXPECT_EQ(HalfUndoneMessage({full, full, {1}}),
            "putting the old bytes back failed too, with the error above, so entry [15 01] may "
            "hold its new bytes.");
  EXPECT_EQ(HalfUndoneMessage({full, full, {1, 256}}),
            "putting the old bytes back failed too, with the error above, so entries [15 01], "
            "[16 00] may hold their new bytes.");
  // Put back without an error, but read again otherwise than before.
  EXPECT_EQ(HalfUndoneMessage({NotAsWritten{{1}}, std::nullopt, {1}}),
            "the old bytes were put back, but reading the dictionary again, entry [15 01] does "
            "not read as before, so the image is not as it was.");
  EXPECT_EQ(HalfUndoneMessage({NotAsWritten{{1}}, std::nullopt, {1, 256}}),
            "the old bytes were put back, but reading the dictionary again, entries [15 01], "
            "[16 00] do not read as before, so the image is not as it was.");
  // 767 is 2 * 256 + 255, hence [17 FF].
  EXPECT_EQ(NotAsWrittenMessage({767}),
            "reading the dictionary back after writing, entry [17 FF] does not read as written.");
  EXPECT_EQ(NotAsWrittenMessage({1, 2}),
            "reading the dictionary back after writing, entries [15 01], [15 02] do not read as "
            "written.");
  // Takes a count and not a list: with the reading failed, nothing is known about which entries
  // came out wrong.
  EXPECT_EQ(ReadBackFailedMessage(1),
            "the 1 entry was written, but reading it back to check failed.");
  EXPECT_EQ(ReadBackFailedMessage(2),
            "the 2 entries were written, but reading them back to check failed.");
}

}  // namespace
}  // namespace tableeditor
