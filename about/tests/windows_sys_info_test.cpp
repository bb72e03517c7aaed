// SPDX-License-Identifier: GPL-3.0-or-later
// The About box's look-ups and program start against the registry and the
// processes of Windows itself (wine's, when the tests run on Linux).
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "about/sys_info.h"
#include "dialogs/tests/support/scripted_dialogs.h"
#include "gametext/tests/support/temporary_folder.h"
#include "platform/windows_api.h"

namespace {

// Runs StartSysInfo with the real Windows services, starting real processes and changing two
// values under HKEY_LOCAL_MACHINE. The fixture saves both values, removes them before a test and
// writes them back afterwards. As the values belong to the whole machine, these tests would
// disturb each other if run at the same time. Run wraps the real start function to note each path
// and returns the messages shown.
constexpr char kPathKey[] = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
constexpr char kLocationKey[] = "SOFTWARE\\Microsoft\\Shared Tools Location";
constexpr char kUnavailable[] = "System Information Is Unavailable At This Time";

std::optional<std::string> ReadValue(const char* key, const char* value) {
  char buffer[1024] = {};
  DWORD size = sizeof buffer;
  // RegGetValueA ends a string with a zero even if it was stored without one, so the buffer can be
  // read as a C string.
  if (RegGetValueA(HKEY_LOCAL_MACHINE, key, value, RRF_RT_REG_SZ, nullptr, buffer, &size) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  return std::string(buffer);
}

bool WriteValue(const char* key, const char* value, const std::optional<std::string>& text) {
  if (!text) {
    const LSTATUS result = RegDeleteKeyValueA(HKEY_LOCAL_MACHINE, key, value);
    // Deleting a value that is not there counts as success, since the result is the same.
    return result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND;
  }
  // The length includes the final zero, so "ab" is written as 3 bytes. The call creates the key if
  // it is missing.
  return RegSetKeyValueA(HKEY_LOCAL_MACHINE, key, value, REG_SZ, text->c_str(),
                         static_cast<DWORD>(text->size() + 1)) == ERROR_SUCCESS;
}

// A console program every Windows has, which ends at once.
std::filesystem::path QuickProgram() {
  wchar_t folder[MAX_PATH] = {};
  GetSystemDirectoryW(folder, MAX_PATH);
  return std::filesystem::path(folder) / L"hostname.exe";
}

class WindowsSysInfoTest : public testing::Test {
 protected:
  void SetUp() override {
    // Both values must be read before the deletion below, or there would be nothing to restore.
    savedPath_ = ReadValue(kPathKey, "PATH");
    savedLocation_ = ReadValue(kLocationKey, "MSINFO");
    if (!WriteValue(kPathKey, "PATH", std::nullopt) ||
        !WriteValue(kLocationKey, "MSINFO", std::nullopt)) {
      GTEST_SKIP() << "changing HKEY_LOCAL_MACHINE needs administrator rights on Windows";
    }
  }
  // GoogleTest also calls this after a skip in SetUp. A value that was absent before is deleted
  // again.
  void TearDown() override {
    WriteValue(kPathKey, "PATH", savedPath_);
    WriteValue(kLocationKey, "MSINFO", savedLocation_);
  }

  // Runs the About box's command with the real services, noting each start.
  std::vector<dialogs::Message> Run() {
    about::SysInfoServices services = about::PlatformSysInfoServices();
    // The original function is copied first, because the wrapper takes its place; calling through
    // `services` instead would make the wrapper call itself.
    const auto start = services.startProgram;
    services.startProgram = [this, start](const std::string& path) {
      started_.push_back(path);
      return start(path);
    };
    testsupport::ScriptedDialogs dialogs;
    about::StartSysInfo(services, dialogs, "Tarvex");
    return dialogs.Messages();
  }

  std::optional<std::string> savedPath_;
  std::optional<std::string> savedLocation_;
  std::vector<std::string> started_;
  testsupport::TemporaryFolder folder_;
};

TEST_F(WindowsSysInfoTest, FirstValueNamingAProgramStartsIt) {
  const std::string program = QuickProgram().string();
  ASSERT_TRUE(WriteValue(kPathKey, "PATH", program));
  EXPECT_TRUE(Run().empty());
  EXPECT_EQ(started_, std::vector<std::string>{program});
}

TEST_F(WindowsSysInfoTest, SecondValueNamingAFolderWithMsinfo32StartsIt) {
  // A copy of the quick program under the expected name means the test needs no real MSINFO32.EXE.
  std::filesystem::copy_file(QuickProgram(), folder_.Path() / "MSINFO32.EXE");
  ASSERT_TRUE(WriteValue(kLocationKey, "MSINFO", folder_.Path().string()));
  EXPECT_TRUE(Run().empty());
  // On Windows the path operator joins with a backslash, as StartSysInfo does, so the two strings
  // match.
  EXPECT_EQ(started_, std::vector<std::string>{(folder_.Path() / "MSINFO32.EXE").string()});
}

TEST_F(WindowsSysInfoTest, NoProgramToStartShowsTheMessage) {
  // Each case fails at a different step: neither value is found, the start of the named file
  // fails, or the file test finds no program in the folder.
  const struct {
    const char* name;
    std::optional<std::string> path;
    std::optional<std::string> location;
  } cases[] = {
      {"no value", std::nullopt, std::nullopt},
      {"first value names no program", (folder_.Path() / "gone.exe").string(), std::nullopt},
      {"second value's folder lacks MSINFO32.EXE", std::nullopt, folder_.Path().string()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both values are written in each round, so an empty optional clears what the round before
    // left behind.
    ASSERT_TRUE(WriteValue(kPathKey, "PATH", c.path));
    ASSERT_TRUE(WriteValue(kLocationKey, "MSINFO", c.location));
    const std::vector<dialogs::Message> messages = Run();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, kUnavailable);
    EXPECT_EQ(messages[0].title, "Tarvex");
  }
}

}  // namespace
