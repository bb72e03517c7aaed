// SPDX-License-Identifier: GPL-3.0-or-later
#include "scriptjobs/script_input.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sstream>
#include <string>
#include <vector>

#include "gametext/file_error.h"
#include "gametext/tests/support/temporary_folder.h"
#include "scriptjobs/stream_lines.h"
#include "systemtext/utf8_path.h"

namespace scriptjobs {
namespace {

using Lines = std::vector<std::string>;

// Each line as "NUMBER|TEXT", so that a test sees where lines end too.
struct LineCollector {
  Lines lines;
  std::string line;
  void Piece(std::string_view piece) { line.append(piece); }
  void End(const ScriptPlace& place) {
    lines.push_back(std::to_string(place.line) + "|" + line);
    line.clear();
  }
};

// The same bytes make the same lines wherever they come from: standard
// input, a file, bytes held in memory, or arriving one byte at a time.
TEST(ReadScript, SplitsLinesAlikeFromEverySource) {
  struct Case {
    std::string bytes;
    Lines lines;
  };
  const std::vector<Case> cases = {
      {"", {}},
      {"a", {"1|a"}},
      {"a\n", {"1|a"}},
      {"a\n\n", {"1|a", "2|"}},
      {"a\r\nb\r\n", {"1|a", "2|b"}},
      {"a\r", {"1|a"}},
      {"a\rb\n", {"1|a\rb"}},
      {"a\r\r\n", {"1|a\r"}},
      // A byte-order mark is dropped at the start only; what merely begins
      // like one is text.
      {"\xEF\xBB\xBF", {}},
      {"\xEF\xBB\xBF\n", {"1|"}},
      {"\xEF\xBB\xBFHi\r\n", {"1|Hi"}},
      {"\xEF\xBB\xBF\xEF\xBB\xBFHi", {"1|\xEF\xBB\xBFHi"}},
      {"\xEF\xBB", {"1|\xEF\xBB"}},
      {"\xEF\xBBx\n", {"1|\xEF\xBBx"}},
      {"\xEF\n", {"1|\xEF"}},
      {"a\n\xEF\xBB\xBF"
       "b",
       {"1|a",
        "2|\xEF\xBB\xBF"
        "b"}},
  };
  testsupport::TemporaryFolder folder;
  for (const Case& each : cases) {
    const std::filesystem::path file = folder / "s.txt";
    testsupport::WriteWholeFile(file,
                                std::vector<std::uint8_t>(each.bytes.begin(), each.bytes.end()));
    const auto readAs = [&](const std::vector<std::filesystem::path>& files, std::istream& in) {
      LineCollector collector;
      EXPECT_TRUE(ReadScript(
                      files, in, [&](std::string_view piece) { collector.Piece(piece); },
                      [&](const ScriptPlace& place) { collector.End(place); })
                      .empty());
      return collector.lines;
    };
    std::istringstream none;
    EXPECT_EQ(readAs({file}, none), each.lines) << each.bytes;
    std::istringstream in(each.bytes);
    EXPECT_EQ(readAs({}, in), each.lines) << each.bytes;

    LineCollector held;
    ForEachScriptLine(
        {ScriptText{file, each.bytes}}, [&](std::string_view piece) { held.Piece(piece); },
        [&](const ScriptPlace& place) { held.End(place); });
    EXPECT_EQ(held.lines, each.lines) << each.bytes;

    LineCollector byteByByte;
    ScriptPlace place{"", 1};
    LineSplitter split([&](std::string_view piece) { byteByByte.Piece(piece); },
                       [&] {
                         byteByByte.End(place);
                         ++place.line;
                       });
    for (const char byte : each.bytes) {
      split.Feed(std::string_view(&byte, 1));
    }
    split.Finish();
    EXPECT_EQ(byteByByte.lines, each.lines) << each.bytes;
  }
}

// A script's own file that cannot be read is the script's failure; what the
// taker of the lines throws (a temporary file of the encoder) passes through,
// so that it is never blamed on the script.
TEST(ReadScript, BlamesOnlyItsOwnFilesForTheirFailures) {
  testsupport::TemporaryFolder folder;
  const std::filesystem::path script = folder / "script.txt";
  testsupport::WriteWholeFile(script, {'H', 'i', '\n', 'y', 'o', '\n'});
  std::istringstream in;

  int lines = 0;
  EXPECT_THROW(ReadScript(
                   {script}, in, [](std::string_view) {},
                   [&lines](const ScriptPlace&) {
                     if (++lines == 2) {
                       throw gametext::SystemError(ENOSPC);
                     }
                   }),
               gametext::FileError);

  // A folder opens, or not, but never reads as a script.
  const auto unreadable = ReadScript(
      {folder.Path()}, in, [](std::string_view) {}, [](const ScriptPlace&) {});
  ASSERT_EQ(unreadable.size(), 1u);
  EXPECT_EQ(unreadable[0].path, folder.Path());
}

// Every file that cannot be read is named, in the order given, while no line
// is handed on after the first of them: the lines before it were, as they
// came, and standard input after it is left unread.
TEST(ReadScript, NamesEveryUnreadableFileAndHandsOnNoLineAfterTheFirst) {
  testsupport::TemporaryFolder folder;
  const auto write = [&](const char* name, const std::string& text) {
    const std::filesystem::path path = folder / name;
    testsupport::WriteWholeFile(path, std::vector<std::uint8_t>(text.begin(), text.end()));
    return path;
  };
  const std::filesystem::path a = write("a.txt", "A1\nA2\n");
  const std::filesystem::path b = write("b.txt", "B1\n");
  const std::filesystem::path missing = folder / "missing.txt";
  const std::filesystem::path other = folder / "other.txt";
  const std::filesystem::path inFolder = folder.Path();
  const std::filesystem::path input = "-";
  const auto named = [](const std::filesystem::path& path, const char* line) {
    return systemtext::Utf8FromPath(path) + line;
  };
  const struct {
    const char* name;
    std::vector<std::filesystem::path> files;
    Lines lines;
    std::vector<std::filesystem::path> unreadable;
    bool readsInput;
  } cases[] = {
      {"all readable",
       {a, input, b},
       {named(a, ":1|A1"), named(a, ":2|A2"), "-:1|S1", named(b, ":1|B1")},
       {},
       true},
      {"failures among them",
       {a, missing, b, inFolder, input, other},
       {named(a, ":1|A1"), named(a, ":2|A2")},
       {missing, inFolder, other},
       false},
      {"the first fails", {missing, a}, {}, {missing}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::istringstream in("S1\n");
    Lines lines;
    std::string line;
    const std::vector<TextFileUnreadable> unreadable = ReadScript(
        c.files, in, [&](std::string_view piece) { line.append(piece); },
        [&](const ScriptPlace& place) {
          lines.push_back(place.file + ":" + std::to_string(place.line) + "|" + line);
          line.clear();
        });
    EXPECT_EQ(lines, c.lines);
    std::vector<std::filesystem::path> paths;
    for (const TextFileUnreadable& file : unreadable) {
      paths.push_back(file.path);
    }
    EXPECT_EQ(paths, c.unreadable);
    EXPECT_EQ(in.peek() == std::istream::traits_type::eof(), c.readsInput);
  }
}

}  // namespace
}  // namespace scriptjobs
