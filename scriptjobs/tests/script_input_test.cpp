// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptjobs/script_input.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sstream>
#include <string>
#include <vector>

#include "commandline/json_string.h"
#include "gametext/file_error.h"
#include "gametext/tests/support/temporary_folder.h"
#include "systemtext/utf8_path.h"

namespace scriptjobs {
namespace {

// A script's own file that cannot be read is the script's failure; what the
// taker of the lines throws (a temporary file of the encoder) passes through,
// so that it is never blamed on the script.
TEST(ReadScript, BlamesOnlyItsOwnFilesForTheirFailures) {
  testsupport::TemporaryFolder folder;
  const std::filesystem::path script = folder / "script.txt";
  testsupport::WriteWholeFile(script, {'H', 'i', '\n', 'y', 'o', '\n'});
  std::istringstream in;

  std::ostringstream err;
  const commandline::Reporter reporter("tarvex-cli", err);
  int lines = 0;
  EXPECT_THROW(ReadScript(
                   {script}, in, reporter, [](std::string_view) {},
                   [&lines](const ScriptPlace&) {
                     if (++lines == 2) {
                       throw gametext::SystemError(ENOSPC);
                     }
                   }),
               gametext::FileError);
  EXPECT_EQ(err.str(), "");

  // A folder opens, or not, but never reads as a script.
  std::ostringstream folderErr;
  const commandline::Reporter folderReporter("tarvex-cli", folderErr);
  EXPECT_FALSE(ReadScript(
      {folder.Path()}, in, folderReporter, [](std::string_view) {}, [](const ScriptPlace&) {}));
  EXPECT_EQ(folderErr.str().rfind(
                "tarvex-cli: " + commandline::JsonString(systemtext::Utf8FromPath(folder.Path())) +
                    ": error ",
                0),
            0U)
      << folderErr.str();
}

}  // namespace
}  // namespace scriptjobs
